// One fit of a plan's cell to the sampled process: the estimate the sampling dialog would make
// for the same rate, orders, contamination and method, without the console.
#pragma once

#include <string>

#include "experiments/experiment_plan.h"
#include "records/arma_model.h"

namespace kaldervine {

struct CellFit {
    bool fitted = false;
    std::string reason;  // why the cell has no estimate, in the dialog's words; empty if fitted
    // The estimate as the sampling dialog leaves it (orders, alpha, mu, varEpsilon, fit report,
    // rate, contamination, and the autocorrelations the autocovariance fit was given, lags
    // 0..p+q+1), parametersSet when fitted.
    ArmaModel estimate;
};

// The fit of `cell` to the process of `specified` (a model as the model dialog leaves it).
// Safe to call from several threads at once on distinct cells.
CellFit fitCell(const ArmaModel& specified, const PlanCell& cell);

}  // namespace kaldervine
