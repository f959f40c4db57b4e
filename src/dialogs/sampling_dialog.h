// The dialog of the misspecification experiment: the sampling rate, the orders of the model
// to be estimated and an optional white-noise contamination; then the sampling, the fit and
// the listing of the specified model and of the estimate with its verdict.
#pragma once

#include "platform/console.h"
#include "records/arma_model.h"
#include "records/fit_method.h"
#include "records/sampled_process.h"

namespace kaldervine {

// Sets the specified model's sampleRate (1..8) and bandLimitDegrees; samples its continuous
// autocorrelation function at lags 0, 1/r, ..., (p+q+1)/r, with the contamination asked for,
// into `sampling`, and fits an ARMA(p, q), p and q in 0..8 (by `fitMethod`), into the
// estimated model, its roots found. Precondition: the specified model is set and its gamma(0)
// was computed with unit variance. A model that cannot be fitted is reported in one line (a
// likelihood fit gives its reason on a second) and left absent (parametersSet and estimateMade
// false) with the orders asked for; its coefficients and variance are then not replaced.
void samplingDialog(Console& console, FitMethod fitMethod, ArmaModel& specified,
                    ArmaModel& estimated, SampledProcess& sampling);

}  // namespace kaldervine
