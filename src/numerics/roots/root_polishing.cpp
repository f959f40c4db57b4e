// Newton polishing of roots on the undeflated polynomial, in extended precision (64-bit
// significands: the 64-bit coefficients are exact in it and the rounding of Horner's scheme
// lies some 2000 times below that of double precision).
#include "numerics/roots/root_polishing.h"

#include <cmath>
#include <limits>

namespace kaldervine {
namespace {

// Newton converges quadratically from the eigenvalues, linearly (by (m-1)/m a step) at a root
// of multiplicity m, where the noise soon stops it.
constexpr int kMaxNewtonSteps = 12;

// Rounding of complex Horner's scheme: each of the n steps adds at most about
// 2 sqrt(2) eps of the running sum |a(n)| |x|^(n-k) + ... (Higham, Accuracy and Stability,
// 5.1), taken with a margin of 2.
long double hornerNoiseFactor(std::int16_t n) {
    return 8.0L * n * std::numeric_limits<long double>::epsilon();
}

}  // namespace

PolynomialValue evaluateWithSlope(std::int16_t n, const ExtendedVector& a, ExtendedComplex x) {
    ExtendedComplex value = a[n];
    ExtendedComplex slope = 0.0L;
    long double size = std::abs(a[n]);
    const long double r = std::abs(x);
    for (int k = n - 1; k >= 0; --k) {
        slope = slope * x + value;
        value = value * x + a[k];
        size = size * r + std::abs(a[k]);
    }
    return {value, slope, hornerNoiseFactor(n) * size};
}

ExtendedComplex polishRoot(std::int16_t n, const ExtendedVector& a, ExtendedComplex x,
                           long double reach) {
    PolynomialValue at = evaluateWithSlope(n, a, x);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        if (std::abs(at.value) <= at.noise || at.slope == 0.0L) break;
        const ExtendedComplex correction = at.value / at.slope;
        if (!(std::abs(correction) < reach)) break;
        const ExtendedComplex next = x - correction;
        const PolynomialValue atNext = evaluateWithSlope(n, a, next);
        if (!(std::abs(atNext.value) < std::abs(at.value))) break;
        x = next;
        at = atNext;
    }
    return x;
}

long double rootErrorBound(std::int16_t n, const ExtendedVector& a, ExtendedComplex x) {
    const PolynomialValue at = evaluateWithSlope(n, a, x);
    if (at.slope == 0.0L) return std::numeric_limits<long double>::infinity();
    return n * (std::abs(at.value) + at.noise) / std::abs(at.slope);
}

bool vanishesAt(std::int16_t n, const ExtendedVector& a, ExtendedComplex x) {
    const PolynomialValue at = evaluateWithSlope(n, a, x);
    return std::abs(at.value) <= at.noise;
}

}  // namespace kaldervine
