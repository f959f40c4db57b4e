// Roots of polynomials: the eigenvalues of the balanced companion matrix polished by Newton's
// method, numbered in the order in which Mueller's method with deflation finds them. The roots of
// c(0) + c(1) z + ... + c(n) z^n are those of its auxiliary polynomial
// c(0) z^n + c(1) z^(n-1) + ... + c(n), so a stable autoregressive operator has its roots
// inside the unit circle.
#pragma once

#include <array>
#include <complex>
#include <cstdint>

#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// A bound (modulus) on each root 1..n of a polynomial: see accurateRootsFromCoefficients.
using RootBounds = std::array<long double, kMaxRoots + 1>;

// Horner's scheme: P(x) of a(0) + ... + a(n) x^n, and the quotient b(0..n-1) with
// a(z) = (z - x) b(z) + P(x).
Complex evaluatePolynomial(ComplexVector a, std::int16_t n, Complex x, ComplexVector& quotient);
// One root of a(0) + ... + a(n) z^n, started from x (in) and returned in x (out); the
// quotient of a by (z - root).
void mullerRoot(std::int16_t n, ComplexVector a, Complex& x, ComplexVector& quotient);
// Roots 1..n of a(0) + a(1) z + ... + a(n) z^n (not the auxiliary polynomial), n >= 1, as
// accurate as their conditioning permits. With real coefficients, real roots have an imaginary
// part of exactly 0 and complex ones come in exactly conjugate pairs; complex coefficients get
// Mueller's roots polished on the undeflated polynomial.
void polynomialRoots(std::int16_t n, ComplexVector a, ComplexVector& roots);
// Roots 1..n of the auxiliary polynomial of the real coefficients c(0..n) (c(0) != 0), in
// Cartesian form and in polar form (argument in degrees, in [-90, 270)).
void rootsFromCoefficients(std::int16_t n, const RealVector& c, ComplexVector& roots,
                           ComplexVector& polar);
// Roots 1..n of the auxiliary polynomial of the real coefficients c(0..n) (c(0) != 0) in
// extended precision: the eigenvalues of the balanced companion matrix polished by Newton's
// method on the undeflated polynomial, as accurate as its rounding leaves simple roots; in no
// particular order. False where the eigenvalues cannot be found.
bool extendedRootsFromCoefficients(std::int16_t n, const RealVector& c,
                                   std::array<std::complex<long double>, kMaxRoots + 1>& roots);
// As rootsFromCoefficients, with bound(1..n) bounding each root's distance from a root of
// the polynomial as stored (its 64-bit coefficients), clusters counted together (see
// cluster_refinement.h), the rounding to 64 bits included. Where the extended-precision
// bounds leave a root uncertain beyond 1e-10, all are refined together in multiple
// precision, so that a multiple root that the coefficients determine exactly comes out
// exactly to every printed digit; a root whose imaginary part lies within its bound is made
// real. For listings: it costs up to some 100 ms for a 25-fold root.
void accurateRootsFromCoefficients(std::int16_t n, const RealVector& c, ComplexVector& roots,
                                   ComplexVector& polar, RootBounds& bound);
// How many of `printed` decimals of the parts of roots 1..n are right by their bounds (each
// bound below a tenth of a unit in that decimal): `printed` when all are, 0 when not even
// the first is.
int certainRootDecimals(std::int16_t n, const RootBounds& bound, int printed);
// Fills poles, polarPoles, zeros and polarZeros from alpha and mu by
// accurateRootsFromCoefficients; sets rootsReady.
void computeModelRoots(ArmaModel& model);

}  // namespace kaldervine
