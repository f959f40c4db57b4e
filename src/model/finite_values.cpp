// The finiteness guard of derived values.
#include "model/finite_values.h"

#include <cmath>

namespace kaldervine {

bool allFinite(const RealVector& v, int last) {
    for (int i = 0; i <= last; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

}  // namespace kaldervine
