// The outcome of fitting a model to a sampled process: the estimate, or the reason in words
// why there is none.
#pragma once

#include <string>

#include "records/arma_model.h"

namespace kaldervine {

enum class FitStatus {
    Fitted,
    NotSampled,           // the sampled autocorrelations could not be computed
    EquationsFailed,      // the estimation's equations are singular or its iteration diverged
    QuadratureExhausted,  // the sampled spectrum is too sharp for the likelihood's quadrature
    SearchFailed,         // no start of the likelihood search reached a finite minimum
    NotFinite,            // the fit ended with coefficients or a variance that are not finite
};

struct FitResult {
    FitStatus status = FitStatus::NotFinite;
    // Empty when fitted; otherwise one sentence, capitalised and ended by a full stop.
    std::string reason;
    // When fitted: the orders, alpha(0..p) and mu(0..q) (alpha(0) = mu(0) = 1, zero beyond the
    // orders), varEpsilon, sampleRate (the rate of the data), the roots of both operators
    // (rootsReady) and, in `fit`, the report of how the fit ended; estimateMade and
    // parametersSet are true. Otherwise a reset model.
    ArmaModel model{};
};

}  // namespace kaldervine
