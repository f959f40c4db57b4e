#include "numerics/roots/factored_gain.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "numerics/roots/circle_point.h"
#include "numerics/roots/operator_gain.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

constexpr int kSpreadPoints = 65;

bool agreesAt(const RealVector& c, const FactoredGain& gain, long double w, long double tolerance) {
    const CirclePoint at = circlePoint(w);
    const long double direct = squaredGainAt(c, gain.n, at.cos, at.sin);
    const long double factored = factoredSquaredGain(gain, at.cos, at.sin);
    return std::fabs(factored - direct) <= tolerance * direct;
}

}  // namespace

bool gainFactors(const RealVector& c, std::int16_t n, FactoredGain& gain) {
    gain.n = n;
    gain.scale = static_cast<long double>(c[0]) * c[0];
    return extendedRootsFromCoefficients(n, c, gain.roots);
}

bool factorsAgree(const RealVector& c, const FactoredGain& gain, long double tolerance) {
    for (int i = 1; i <= gain.n; ++i) {
        if (!agreesAt(c, gain, std::fabs(std::arg(gain.roots[i])), tolerance)) return false;
    }
    for (int k = 0; k < kSpreadPoints; ++k) {
        if (!agreesAt(c, gain, k * std::numbers::pi_v<long double> / (kSpreadPoints - 1),
                      tolerance))
            return false;
    }
    return true;
}

bool factorGain(const RealVector& c, std::int16_t n, FactoredGain& gain) {
    return gainFactors(c, n, gain) && factorsAgree(c, gain, kFactoredAgreement);
}

long double factoredSquaredGain(const FactoredGain& gain, long double cosW, long double sinW) {
    long double product = gain.scale;
    for (int i = 1; i <= gain.n; ++i) {
        const std::complex<long double>& r = gain.roots[static_cast<std::size_t>(i)];
        const long double re = 1.0L - (r.real() * cosW - r.imag() * sinW);
        const long double im = r.real() * sinW + r.imag() * cosW;
        product *= re * re + im * im;
    }
    return product;
}

}  // namespace kaldervine
