// An AR operator mu(0..q), mu(0) = 1, held by its partial autocorrelations kappa(1..q) (the
// step-up recursion of numerics/fit/whittle_parametrisation.h), with the operators mu_k of every
// order k = 0..q on the way: the Levinson filters of its AR process y, mu(B) y(t) = e(t) with unit
// innovations. The backward prediction errors b_k(t) = sum over j of mu_k(j) y(t - k + j) of
// orders k = 0, 1, 2, ... (mu_k = mu for k >= q) are uncorrelated, of variances
// P_k = product over j in k + 1..q of 1 / (1 - kappa(j)^2), 1 from order q on. A moving average
// alpha(B) y(t) is a weighted sum of them, and its variance a sum of positive terms: accurate to
// rounding where the quadratic form of y's autocovariances cancels (alpha nearly cancelling
// zeros of mu near the circle, where a contaminated fit goes), and with no linear solve.
#pragma once

#include <array>
#include <cstdint>

#include "numerics/fit/whittle_parametrisation.h"
#include "records/arma_model.h"

namespace kaldervine {

struct AutoregressiveLattice {
    static constexpr std::size_t kSize = kMaxWhittleOrder + 1;
    std::int16_t order = 0;  // q
    // operators[k][j] = mu_k(j), k and j in 0..q (0 beyond k).
    std::array<std::array<long double, kSize>, kSize> operators{};
    std::array<long double, kSize> complement{};  // 1 - kappa(k)^2, k in 1..q, each in (0, 1]
    std::array<long double, kSize> kappa{};       // kappa(k), k in 1..q
    std::array<long double, kSize> variance{};    // P_k, k in 0..q
};

// The lattice of kappa[0..q-1] (kappa[k - 1] is kappa(k)), each |kappa| < 1; q in 0..8.
void buildAutoregressiveLattice(std::int16_t q, const double* kappa,
                                AutoregressiveLattice& lattice);
// Autocovariances gamma(0..lags) of y, lags <= kMaxLag.
void latticeAutocovariances(const AutoregressiveLattice& lattice, std::int16_t lags,
                            ExtendedLags& gamma);
// The variance V of alpha(B) y(t), alpha(0..p) with alpha(0) = 1 (the ARMA process with AR
// operator mu and MA operator alpha); with dV/dalpha(1..p) and dV/dkappa(1..q) (alpha held)
// added to the gradients when their pointers are not null.
long double latticeMovingAverageVariance(const AutoregressiveLattice& lattice,
                                         const RealVector& alpha, std::int16_t p,
                                         RealVector* alphaGradient, RealVector* kappaGradient);
// The same V as a sum of squares: alpha(B) y(t) = sum over k in 0..p of d(k) b_k(t) with
// d(k) = sum over l in 0..p of weights[k][l] alpha(l), so V = sum over k of
// lattice.variance[min(k, q)] d(k)^2, each term exact to rounding of its own size.
using MovingAverageWeights =
    std::array<std::array<long double, kMaxWhittleOrder + 1>, kMaxWhittleOrder + 1>;
void latticeMovingAverageWeights(const AutoregressiveLattice& lattice, std::int16_t p,
                                 MovingAverageWeights& weights);

}  // namespace kaldervine
