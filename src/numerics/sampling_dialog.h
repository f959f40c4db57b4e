// The dialog of the misspecification experiment: the sampling rate, the orders of the model
// to be estimated and an optional white-noise contamination; then the sampling, the fit and
// the listing of the specified model and of the estimate with its verdict.
#pragma once

#include "model/arma_model.h"
#include "screen/plot_scale.h"
#include "shell/program_state.h"

namespace kaldervine {

// Sets the specified model's sampleRate (1..8), bandLimitDegrees and contamination; samples
// its continuous autocorrelation function at lags 0, 1/r, ..., (p+q+1)/r into the estimated
// model's autocorrelations and fits an ARMA(p, q), p and q in 0..8. Recomputes the specified
// spectrum into `ordinates` (with state.screenFrame and state.plotScale) unless it is held.
// Precondition: the specified model is set and its gamma(0) was computed with unit variance.
// A model that cannot be fitted is reported in one line and left absent (parametersSet and
// estimateMade false); its coefficients and variance are then not replaced. The estimate
// keeps the rate (sampleRate), the contamination fraction and the report of its fit.
void samplingDialog(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                    OrdinateVector& ordinates);

}  // namespace kaldervine
