// Newton's method on the undeflated polynomial in extended precision, and the error bound of
// a root that it leaves.
#pragma once

#include <cstdint>

#include "numerics/roots/companion_eigenvalues.h"

namespace kaldervine {

// The value and slope of a(0) + ... + a(n) z^n at x, with `noise`, a bound on the rounding
// error of the value as Horner's scheme computes it in extended precision.
struct PolynomialValue {
    ExtendedComplex value;
    ExtendedComplex slope;
    long double noise = 0.0L;
};

PolynomialValue evaluateWithSlope(std::int16_t n, const ExtendedVector& a, ExtendedComplex x);

// x improved by Newton steps on a(0..n) while each step lowers |a(x)| and moves x by less than
// `reach` (half the distance to the nearest other root, so that two estimates are not drawn
// onto one root); it stops once |a(x)| is within its rounding noise. A real x on a real
// polynomial stays real.
ExtendedComplex polishRoot(std::int16_t n, const ExtendedVector& a, ExtendedComplex x,
                           long double reach);

// The radius n (|a(x)| + noise) / |a'(x)| of a disc about x that holds a root of a (a disc of
// radius n |a(x) / a'(x)| always does); infinite where the slope is 0.
long double rootErrorBound(std::int16_t n, const ExtendedVector& a, ExtendedComplex x);

// Whether a(x) is 0 within its rounding noise.
bool vanishesAt(std::int16_t n, const ExtendedVector& a, ExtendedComplex x);

}  // namespace kaldervine
