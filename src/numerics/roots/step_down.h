// The step-down recursion on the coefficients c(0..k) of a polynomial: the reduction to a row of
// degree k - 1 that the Jury (Schur-Cohn) test repeats on an auxiliary polynomial and that the
// Levinson-Durbin recursion runs backwards on an operator with c(0) = 1, to its partial
// autocorrelations. Written for any floating type and any std::array, since the fit uses it in
// double and in extended precision and the stability test in extended precision.
#pragma once

#include <array>
#include <cstddef>

namespace kaldervine {

// c(j) := c(0) c(j) - c(k) c(k - j), j = 0..k, in place, k in 1..N-1: the reduced row of degree
// k - 1, c(k) becomes 0. All roots of c(0) z^k + ... + c(k) lie strictly inside the unit circle
// exactly when |c(k)| < |c(0)| and all roots of the reduced row do. The row is not rescaled:
// its size is about the square of c's.
template <typename Real, std::size_t N>
void reduceByOneDegree(std::array<Real, N>& c, int k) {
    const Real first = c[0];
    const Real last = c[static_cast<std::size_t>(k)];
    for (int j = 0; j <= k - j; ++j) {
        const auto lo = static_cast<std::size_t>(j);
        const auto hi = static_cast<std::size_t>(k - j);
        const Real low = c[lo];
        const Real high = c[hi];
        c[lo] = first * low - last * high;
        c[hi] = first * high - last * low;
    }
}

// One step down of an operator with c(0) = 1 and order k >= 1, whose last coefficient
// kappa = c(k) (its partial autocorrelation of order k) satisfies |kappa| < 1: c becomes the
// operator of order k - 1, c(0) = 1, c(j) = (c(j) - kappa c(k - j)) / (1 - kappa^2), c(k) = 0.
// Returns 1 - kappa^2, the ratio of the prediction variances of orders k and k - 1; it is
// formed as (1 - kappa)(1 + kappa), which keeps its relative accuracy for |kappa| near 1.
template <typename Real, std::size_t N>
Real stepDown(std::array<Real, N>& c, int k) {
    const Real kappa = c[static_cast<std::size_t>(k)];
    reduceByOneDegree(c, k);
    const Real scale = (Real(1) - kappa) * (Real(1) + kappa);
    for (int j = 1; j < k; ++j) c[static_cast<std::size_t>(j)] /= scale;
    c[0] = Real(1);
    return scale;
}

}  // namespace kaldervine
