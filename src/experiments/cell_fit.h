// One fit of a plan's cell to the sampled process: the estimate the sampling dialog would make
// for the same rate, orders, contamination and method, without the console.
#pragma once

#include "experiments/experiment_plan.h"
#include "records/arma_model.h"
#include "records/fit_result.h"
#include "records/sampled_process.h"

namespace kaldervine {

struct CellFit {
    // The sampled autocorrelations at lags 0..p+q+1 with the cell's contamination: the data of
    // the autocovariance fit and of the verdict.
    SampledProcess sampling;
    FitResult result;  // the estimate with its roots, or the status and the reason
};

// The fit of `cell` to the process of `specified` (a model as the model dialog leaves it), as
// the sampling dialog makes it: a contamination of 0 is none. Safe to call from several
// threads at once; a likelihood fit runs on up to `fitThreads` threads of its own (the same
// estimate on any number).
CellFit fitCell(const ArmaModel& specified, const PlanCell& cell, int fitThreads = 1);

}  // namespace kaldervine
