// Roots of a real polynomial as the eigenvalues of its balanced companion matrix, and the
// extended-precision vectors the root finder works on.
#pragma once

#include <array>
#include <complex>
#include <cstdint>

#include "records/complex.h"

namespace kaldervine {

using ExtendedComplex = std::complex<long double>;
// Coefficients at 0..n, roots at 1..n, as in ComplexVector.
using ExtendedVector = std::array<ExtendedComplex, kMaxRoots + 1>;

// Roots 1..n of the real polynomial a(0) + a(1) z + ... + a(n) z^n (the real parts of a;
// a(n) != 0, n >= 1), backward stable in double precision: real roots with an imaginary part
// of exactly 0, complex ones in exactly conjugate pairs. False when a(n) is 0 or not finite or
// the eigenvalue iteration does not converge.
bool companionEigenvalues(std::int16_t n, const ComplexVector& a, ExtendedVector& roots);

}  // namespace kaldervine
