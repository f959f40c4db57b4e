// The squared gain of a real lag operator on the unit circle as a product over its roots.
#pragma once

#include <array>
#include <complex>
#include <cstdint>

#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// c(0..n) as c(0) times the product of (1 - r B) over the roots r(1..n) of its auxiliary
// polynomial, in extended precision.
struct FactoredGain {
    std::int16_t n = 0;
    long double scale = 1.0L;                                      // c(0)^2
    std::array<std::complex<long double>, kMaxRoots + 1> roots{};  // at 1..n
};

// The factors of c(0..n), n >= 1: its roots in extended precision; false where they cannot be
// found.
bool gainFactors(const RealVector& c, std::int16_t n, FactoredGain& gain);
// What a density asks of its product: the likelihood fit's rules resolve f to 1e-12 of the
// whole and its minima are held to 1e-8 of Q, far above this.
constexpr long double kFactoredAgreement = 1e-10L;

// Whether the product of the factors gives |c(e^iw)|^2 as squaredGainAt does to within
// `tolerance` (relative) at the argument of every root (where the gain is least and most
// sensitive to the roots) and at 65 points spread over 0..pi: at kFactoredAgreement so for
// simple roots, whose extended precision leaves each factor near its root within some 1e-15 of
// itself; not for clustered roots, which extended precision resolves to a few digits.
bool factorsAgree(const RealVector& c, const FactoredGain& gain, long double tolerance);
// The same at those of the points where the gain is at least `floor` times its largest value
// among them: the product is the exact gain of roots moved by their rounding, and what it is
// wanted for may not care how such roots deepen the gain's dips.
bool factorsAgreeAbove(const RealVector& c, const FactoredGain& gain, long double tolerance,
                       long double floor);
// Both: the factors of c where they serve, to kFactoredAgreement.
bool factorGain(const RealVector& c, std::int16_t n, FactoredGain& gain);

// |c(e^iw)|^2 = c(0)^2 times the product of |1 - r e^iw|^2: some n complex products and no
// cancellation but that of each factor near its own root, where the plain Horner rule loses
// as many digits as the factors together are small against the coefficients.
long double factoredSquaredGain(const FactoredGain& gain, long double cosW, long double sinW);

}  // namespace kaldervine
