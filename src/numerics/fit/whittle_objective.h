// The objective of the likelihood (Whittle) fit: the one-step prediction variance
//   Q(alpha, mu) = integral over -pi..pi of g(w) |alpha(e^iw)|^2 / |mu(e^iw)|^2 dw
// of the ARMA(p, q) model alpha, mu (alpha(0) = mu(0) = 1) for the sampled process g, w in
// radians per sampling interval. g is the specified model's spectrum f seen at r observations
// per unit of time, r f(r w) for |w| <= pi / r and 0 beyond, normalised to unit variance,
// plus the flat level c / (2 pi) of a contamination of fraction c.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "numerics/fit/autoregressive_lattice.h"
#include "numerics/process/linear_solver.h"
#include "numerics/quadrature/whittle_quadrature.h"
#include "records/arma_model.h"

namespace kaldervine {

// The room of the profiled objective (some 150 KiB): its refinement's system, and mu(e^iw) at
// the nodes of the mu last profiled, which the rule's sums for that mu read. Owned by the
// caller so that fits on several threads do not share it.
struct WhittleProfileSpace {
    ExtendedMatrix hessian{};
    ExtendedFactors factors{};
    std::array<double, kMaxWhittleNodes> muRe{};
    std::array<double, kMaxWhittleNodes> muIm{};
    std::array<double, kMaxWhittleNodes> profileWeight{};  // weight(j) / |mu(e^iw(j))|^2
    AutoregressiveLattice lattice{};  // of the mu last profiled, when contaminated
    // The least squares' rows column by column, where the recursion breaks down
    // (least_squares_autoregression.h): taken when first needed, up to some 1.2 MiB.
    std::vector<double> squares;
    std::vector<double> residual;  // of those rows, where they are refined
};

// Q of `model` on the nodes, with the gradient dQ/dalpha(1..p) and dQ/dmu(1..q) when the
// pointers are not null. The contamination part c (1 / 2 pi) integral of h over -pi..pi is
// exactly c times the variance of the ARMA process with AR operator mu and MA operator
// alpha, from the linear solve of computeAutocovariances.
double whittleObjective(const WhittleNodes& nodes, const WhittleModel& model,
                        RealVector* alphaGradient, RealVector* muGradient);
// Q concentrated over alpha for the mu of partial autocorrelations kappa[0..q-1] (kappa[k - 1]
// is kappa(k), q = model.maOrder, each |kappa| < 1 where the process is contaminated), which it
// fills into model.mu: for a fixed mu Q is a quadratic form in alpha, least at the
// prediction-error operator of order p of the autocovariances of (g + c / 2 pi) / |mu|^2, which
// it fills into model.alpha(0..arOrder); it returns Q there and, when kappaGradient is not null,
// dQ/dkappa(1..q) in kappaGradient[0..q-1], which at the optimal alpha is the partial derivative
// in mu alone. The contamination's part comes from mu's lattice (numerics/fit/
// autoregressive_lattice.h), accurate where alpha nearly cancels zeros of mu near the circle.
// Where rounding leaves those autocovariances not positive definite (zeros of mu near the circle
// at a sharp peak of g), alpha is the same minimum by least squares on the nodes
// (least_squares_autoregression.h). The largest double where neither gives a finite alpha, with
// a gradient of zeros (the optimiser reads every gradient it asks for). With kappa null, model.mu
// is taken as it is (invertible where the process is contaminated) and kappaGradient must be null.
double profiledWhittleObjective(const WhittleNodes& nodes, const double* kappa, WhittleModel& model,
                                double* kappaGradient, WhittleProfileSpace& space);
// Q by a fresh adaptive Gauss-Kronrod integration (Boost.Math) in extended precision, for
// checking the fixed rule at the optimum; its pieces side by side on the threads of `sharing`
// where it is given, to the same value.
long double adaptiveWhittleObjective(const WhittleProcess& process, const WhittleModel& model,
                                     WhittleQuadrature& workspace,
                                     const PieceSharing* sharing = nullptr);
// The contamination's share c V of Q for `model` (V its ARMA variance with AR operator mu
// and MA operator alpha); infinity where V cannot be computed (a zero of mu on the circle).
double contaminationShare(const WhittleModel& model, double contamination);
// Autocorrelations rho(0..lags) of the sampled process on the nodes, rho(0) = 1 + c.
void whittleAutocorrelations(const WhittleNodes& nodes, std::int16_t lags, RealVector& rho);

}  // namespace kaldervine
