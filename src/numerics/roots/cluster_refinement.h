// Roots of a real polynomial refined all together in multiple precision, for clusters about
// multiple roots, where double precision leaves each member only the n-th root of its
// accuracy; and the inclusion discs that bound every root's error.
#pragma once

#include <array>
#include <cstdint>

#include "numerics/roots/companion_eigenvalues.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {

// bound(1..n): for approximations x(1..n) to the roots of the real polynomial
// a(0) + ... + a(n) z^n (real parts of a), the radius about each x(i) of a disc that holds a
// root of a, those of a cluster counted together: discs about x(i) of radius n |W(i)|, W the
// Weierstrass corrections (with the rounding of the value), hold all the roots, and each
// connected union of k discs holds exactly k of them; a root's bound is the diameter of its
// union. Evaluated in extended precision; infinite where two approximations coincide.
void inclusionBounds(std::int16_t n, const ComplexVector& a, const ExtendedVector& x,
                     RootBounds& bound);

// x(1..n) refined together by the Aberth-Ehrlich iteration at 60 digits, with bound(1..n)
// from the same discs evaluated there. Simple roots converge cubically; the members of a
// cluster of m approach the m-fold root they stand for only as ((m - 1) / (m + 1)) a step, so
// a union of discs whose bound still exceeds `settled` is then taken as one multiple root:
// Newton's method on the (m - 1)-th derivative from the cluster's mean, at 60 to 340 digits
// by m, and Pellet's test for the disc about it that holds m roots, which becomes their bound
// where it is the smaller.
void refineRootsTogether(std::int16_t n, const ComplexVector& a, ExtendedVector& x,
                         RootBounds& bound, long double settled);

}  // namespace kaldervine
