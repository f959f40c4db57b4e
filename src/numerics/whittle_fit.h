// The likelihood (Whittle) fit of an ARMA(p, q) model to the sampled process: the model of
// the given orders with the least one-step prediction variance Q (numerics/whittle_objective.h)
// among stationary and invertible models, as a long record's maximum-likelihood fit gives it.
#pragma once

#include <cstdint>

#include "model/arma_model.h"
#include "numerics/whittle_objective.h"

namespace kaldervine {

// A zero of the fitted mu whose modulus is within this of 1 is taken to lie on the unit
// circle: the minimum is then on the boundary of the invertible models, which the fit
// approaches (its zeros come within about 1e-8 of the circle) but never reaches.
constexpr double kBoundaryZeroTolerance = 1e-4;

enum class WhittleStatus {
    Fitted,
    NodesExhausted,   // the sampled spectrum is too sharp for the fixed rule's room
    OptimiserFailed,  // no start gave a finite minimum
};

struct WhittleEstimate {
    WhittleStatus status = WhittleStatus::OptimiserFailed;
    // alpha(0..p), mu(0..q): every root of both strictly inside the unit circle as the
    // program's root finder computes it (operatorStationary, operatorInvertible).
    WhittleModel model;
    double varEpsilon = 0.0;  // Q at the minimum, by the fresh adaptive integration
    bool zeroOnUnitCircle = false;
    // |Q on the fixed rule - Q by a fresh adaptive integration| / Q at the minimum.
    double quadratureDifference = 0.0;
};

// The fit for the specified model seen at `rate` (1..8) observations per unit of time with
// a contamination of fraction `contamination` (0 for none), orders p and q in 0..8.
// Several local runs of NLopt's L-BFGS with the analytic gradient, from white noise, the
// Yule-Walker autoregression, the autocovariance estimate when it is stationary and
// invertible, spread starts and the minima of (p - 1, q) and (p, q - 1) extended by a zero
// partial autocorrelation (a ladder of every smaller order, fitted once per call); then a
// polishing run from the best, and its roots pulled strictly inside the circle.
WhittleEstimate fitWhittleModel(const ArmaModel& specified, std::int16_t rate, double contamination,
                                std::int16_t p, std::int16_t q);

}  // namespace kaldervine
