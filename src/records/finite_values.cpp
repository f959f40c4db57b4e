// The finiteness guard of derived values.
#include "records/finite_values.h"

#include <cmath>
#include <cstddef>

namespace kaldervine {

bool allFinite(std::span<const double> v, int last) {
    for (int i = 0; i <= last; ++i) {
        if (!std::isfinite(v[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

}  // namespace kaldervine
