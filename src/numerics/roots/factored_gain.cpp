/*
 * Finds the roots of a real lag operator, rebuilds its squared gain as a product over them, and
 * compares that with squaredGainAt on the coefficients. The FactoredGain must be filled by
 * gainFactors first, since the comparison and the product both read its n, scale and roots.
 * Comparison runs in two passes, because the floor is relative to the largest direct gain.
 */
#include "numerics/roots/factored_gain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "numerics/roots/circle_point.h"
#include "numerics/roots/operator_gain.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

constexpr int kSpreadPoints = 65;

// The arguments where the product is held to the coefficients' gain: those of the roots, then
// the spread points; `count` of them.
struct TestPoints {
    std::array<long double, kMaxRoots + kSpreadPoints> w{};
    int count = 0;
};

TestPoints testPoints(const FactoredGain& gain) {
    TestPoints points;
    // Real coefficients give the same gain at w and -w, so the absolute argument suffices and
    // keeps the points within 0..pi.
    for (int i = 1; i <= gain.n; ++i)
        points.w[static_cast<std::size_t>(points.count++)] = std::fabs(std::arg(gain.roots[i]));
    // Steps of pi/64: k = 0 gives 0 and k = 64 gives pi, so both ends are tested.
    for (int k = 0; k < kSpreadPoints; ++k)
        points.w[static_cast<std::size_t>(points.count++)] =
            k * std::numbers::pi_v<long double> / (kSpreadPoints - 1);
    return points;
}

}  // namespace

// c(0) leads the auxiliary polynomial, so c(0) = 0 returns false, with n and scale already
// overwritten.
bool gainFactors(const RealVector& c, std::int16_t n, FactoredGain& gain) {
    gain.n = n;
    gain.scale = static_cast<long double>(c[0]) * c[0];
    return extendedRootsFromCoefficients(n, c, gain.roots);
}

bool factorsAgree(const RealVector& c, const FactoredGain& gain, long double tolerance) {
    return factorsAgreeAbove(c, gain, tolerance, 0.0L);
}

bool factorsAgreeAbove(const RealVector& c, const FactoredGain& gain, long double tolerance,
                       long double floor) {
    const TestPoints points = testPoints(gain);
    std::array<long double, kMaxRoots + kSpreadPoints> direct{};
    std::array<long double, kMaxRoots + kSpreadPoints> factored{};
    long double largest = 0.0L;
    for (int k = 0; k < points.count; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const CirclePoint at = circlePoint(points.w[K]);
        direct[K] = squaredGainAt(c, gain.n, at.cos, at.sin);
        factored[K] = factoredSquaredGain(gain, at.cos, at.sin);
        largest = std::max(largest, direct[K]);
    }
    for (int k = 0; k < points.count; ++k) {
        const auto K = static_cast<std::size_t>(k);
        // With floor 0 this skips nothing, as a squared gain is not negative.
        if (direct[K] < floor * largest) continue;
        // The negated test makes a NaN on either side count as disagreement.
        if (!(std::fabs(factored[K] - direct[K]) <= tolerance * direct[K])) return false;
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
        // This is the imaginary part of r e^iw without its minus sign, which squaring removes. For
        // r = 0.5 at w = 0, re = 0.5 and im = 0, so the factor is 0.25.
        const long double im = r.real() * sinW + r.imag() * cosW;
        product *= re * re + im * im;
    }
    return product;
}

}  // namespace kaldervine
