// The objective of the likelihood (Whittle) fit: the one-step prediction variance
//   Q(alpha, mu) = integral over -pi..pi of g(w) |alpha(e^iw)|^2 / |mu(e^iw)|^2 dw
// of the ARMA(p, q) model alpha, mu (alpha(0) = mu(0) = 1) for the sampled process g, w in
// radians per sampling interval. g is the specified model's spectrum f seen at r observations
// per unit of time, r f(r w) for |w| <= pi / r and 0 beyond, normalised to unit variance,
// plus the flat level c / (2 pi) of a contamination of fraction c.
#pragma once

#include <array>
#include <cstdint>

#include "model/arma_model.h"

namespace kaldervine {

// Pole and zero arguments of a specified model of orders up to 25, and the ends 0 and pi.
constexpr int kMaxWhittleSplits = 52;
// Room for the nodes of the sharpest spectra (moduli up to 0.9999) adapted to the tolerance.
constexpr int kMaxWhittleNodes = 4096;

// The sampled process: the specified model (its varEpsilon cancels in the normalisation),
// the rate r (1..8) and the contamination fraction c >= 0.
struct WhittleProcess {
    RealVector alpha{};
    RealVector mu{};
    std::int16_t arOrder = 0;
    std::int16_t maOrder = 0;
    std::int16_t rate = 1;
    double contamination = 0.0;
    // Ascending frequencies u in [0, pi] (radians per unit of time) where f may peak or dip:
    // the arguments of the specified model's poles and zeros, with 0 and pi at the ends.
    std::array<long double, kMaxWhittleSplits> splits{};
    int splitCount = 0;
};

// A candidate model alpha(0..p), mu(0..q), alpha(0) = mu(0) = 1, p and q in 0..8.
struct WhittleModel {
    RealVector alpha{};
    RealVector mu{};
    std::int16_t arOrder = 0;
    std::int16_t maOrder = 0;
};

// The g-part of Q as a fixed rule: Q_g = sum of weight(j) h(w(j)), w(j) = u(j) / r, with
// weight(j) = Kronrod weight x f(u(j)) / (the same sum for h = 1), so that h = 1 gives 1.
struct WhittleNodes {
    int count = 0;
    std::array<double, kMaxWhittleNodes> cosine{};  // cos w(j)
    std::array<double, kMaxWhittleNodes> sine{};    // sin w(j)
    std::array<double, kMaxWhittleNodes> weight{};
    double contamination = 0.0;
};

// The process of `specified` seen at `rate` with contamination fraction `contamination`.
void describeWhittleProcess(const ArmaModel& specified, std::int16_t rate, double contamination,
                            WhittleProcess& process);
// Nodes of 15-point Gauss-Kronrod rules on a partition of [0, pi] refined until each piece
// of f(u) h(u / r), h of `shape`, is resolved to 1e-12 of the whole; pieces at most pi / 16
// long, so that any h of degree 8 is resolved as well. False when the nodes do not fit.
bool buildWhittleNodes(const WhittleProcess& process, const WhittleModel& shape,
                       WhittleNodes& nodes);
// Q of `model` on the nodes, with the gradient dQ/dalpha(1..p) and dQ/dmu(1..q) when the
// pointers are not null. The contamination part c (1 / 2 pi) integral of h over -pi..pi is
// exactly c times the variance of the ARMA process with AR operator mu and MA operator
// alpha, from the linear solve of computeAutocovariances.
double whittleObjective(const WhittleNodes& nodes, const WhittleModel& model,
                        RealVector* alphaGradient, RealVector* muGradient);
// Q by a fresh adaptive Gauss-Kronrod integration (Boost.Math) in extended precision, for
// checking the fixed rule at the optimum.
long double adaptiveWhittleObjective(const WhittleProcess& process, const WhittleModel& model);
// Autocorrelations rho(0..lags) of the sampled process on the nodes, rho(0) = 1 + c.
void whittleAutocorrelations(const WhittleNodes& nodes, std::int16_t lags, RealVector& rho);

}  // namespace kaldervine
