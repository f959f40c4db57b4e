// The fits of the misspecification experiment: an ARMA(p, q) model fitted to a sampled process,
// by the extended Yule-Walker equations on its autocorrelations or by maximum likelihood on
// its spectrum. Each is a function of its arguments alone: it keeps no state between calls and
// writes nothing, so that fits can run side by side.
#pragma once

#include "numerics/fit/whittle_fit.h"
#include "records/arma_model.h"
#include "records/fit_method.h"
#include "records/fit_result.h"
#include "records/sampled_process.h"

namespace kaldervine {

// The fit to the sampled autocorrelations R(0..p+q) (estimateMisspecifiedModel), orders
// p + q < sampling.lags. NotSampled when the sampling failed, EquationsFailed when the
// estimation refused the data, NotFinite when its outcome is not finite.
FitResult fitByAutocovariances(const SampledProcess& sampling, const FitOrders& orders);

// The likelihood (Whittle) fit to the spectrum of `specified` seen at sampling.rate with the
// sampling's contamination (fitWhittleModel); the sampled autocorrelations play no part.
// QuadratureExhausted or SearchFailed as the fit reports, NotFinite when its outcome is not
// finite. The fit calls `progress` (when set) between its local runs, so that the caller can
// tell the user that a long fit is working, and runs on up to `threads` threads (the caller's
// among them; the estimate does not depend on their number).
FitResult fitByLikelihood(const ArmaModel& specified, const SampledProcess& sampling,
                          const FitOrders& orders, const WhittleProgress& progress = {},
                          int threads = 1);

// The fit by `method`: one of the two above; `progress` and `threads` serve the likelihood
// fit only.
FitResult fitSampledProcess(FitMethod method, const ArmaModel& specified,
                            const SampledProcess& sampling, const FitOrders& orders,
                            const WhittleProgress& progress = {}, int threads = 1);

}  // namespace kaldervine
