/*
 * Asks the library afresh on each call and never returns zero.
 */
#include "platform/core_count.h"

#include <thread>

namespace kaldervine {

int coreCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace kaldervine
