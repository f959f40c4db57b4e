// The squared gain of a lag operator on the unit circle, by Horner's rule at e^(iw).
#include "numerics/operator_gain.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kaldervine {

long double squaredGain(const RealVector& c, std::int16_t n, long double w) {
    return squaredGainAt(c, n, std::cos(w), std::sin(w));
}

long double squaredGainAt(const RealVector& c, std::int16_t n, long double cosW, long double sinW) {
    long double re = c[n];
    long double im = 0.0L;
    for (int k = n - 1; k >= 0; --k) {
        const long double nextRe = re * cosW - im * sinW + c[k];
        im = re * sinW + im * cosW;
        re = nextRe;
    }
    return re * re + im * im;
}

bool gainClearOfZero(const RealVector& c, std::int16_t n, const ComplexVector& roots) {
    constexpr int kGridIntervals = 2048;  // finer than every grid a figure uses
    // The coefficients are stored in 64 bits: a gain within a few of their roundings,
    // eps (|c(0)| + ... + |c(n)|), is zero to working precision (Horner's own extended
    // rounding lies far below).
    constexpr long double kMargin = 4.0L;
    long double size = 0.0L;
    for (int j = 0; j <= n; ++j) size += std::fabs(static_cast<long double>(c[j]));
    const long double level = kMargin * std::numeric_limits<double>::epsilon() * size;
    const auto clear = [&](long double w) { return std::sqrt(squaredGain(c, n, w)) > level; };
    for (int k = 0; k <= kGridIntervals; ++k) {
        if (!clear(k * std::numbers::pi_v<long double> / kGridIntervals)) return false;
    }
    for (int i = 1; i <= n; ++i) {
        if (!clear(std::atan2(static_cast<long double>(roots[i].im), roots[i].re))) return false;
    }
    return true;
}

}  // namespace kaldervine
