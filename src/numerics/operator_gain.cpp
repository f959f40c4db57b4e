// The squared gain of a lag operator on the unit circle, by Horner's rule at e^(iw).
#include "numerics/operator_gain.h"

#include <cmath>

namespace kaldervine {

long double squaredGain(const RealVector& c, std::int16_t n, long double w) {
    const long double cosW = std::cos(w);
    const long double sinW = std::sin(w);
    long double re = c[n];
    long double im = 0.0L;
    for (int k = n - 1; k >= 0; --k) {
        const long double nextRe = re * cosW - im * sinW + c[k];
        im = re * sinW + im * cosW;
        re = nextRe;
    }
    return re * re + im * im;
}

}  // namespace kaldervine
