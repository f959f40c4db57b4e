// The dialog of the misspecification experiment: the sampling rate, the orders of the model
// to be estimated and an optional white-noise contamination; then the sampling, the fit and
// the listing of the specified model and of the estimate with its verdict.
#pragma once

#include "platform/console.h"
#include "records/arma_model.h"
#include "records/fit_method.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// Sets the specified model's sampleRate (1..8), bandLimitDegrees and contamination; samples
// its continuous autocorrelation function at lags 0, 1/r, ..., (p+q+1)/r into the estimated
// model's autocorrelations and fits an ARMA(p, q), p and q in 0..8 (by `fitMethod`).
// Recomputes the specified spectrum into `ordinates` and `plotScale` over the width of
// `screenFrame` (a standard 256-pixel frame while it has none) unless it is held.
// Precondition: the specified model is set and its gamma(0) was computed with unit variance.
// A model that cannot be fitted is reported in one line and left absent (parametersSet and
// estimateMade false); its coefficients and variance are then not replaced. The estimate
// keeps the rate (sampleRate), the contamination fraction and the report of its fit.
void samplingDialog(Console& console, FitMethod fitMethod, ArmaModel& specified,
                    ArmaModel& estimated, const PageLayout& screenFrame, OrdinateVector& ordinates,
                    PlotScale& plotScale);

}  // namespace kaldervine
