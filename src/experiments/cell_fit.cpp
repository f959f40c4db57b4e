// The fit of one cell through the fits' own functions, which keep no state: the sampling at
// lags 0..p+q+1, as the sampling dialog samples, then the fit by the cell's method.
#include "experiments/cell_fit.h"

#include "numerics/fit/misspecified_fit.h"
#include "numerics/process/process_sampling.h"

namespace kaldervine {

CellFit fitCell(const ArmaModel& specified, const PlanCell& cell, int fitThreads) {
    CellFit fit;
    const FitOrders orders{cell.p, cell.q};
    const auto lags = static_cast<std::int16_t>(cell.p + cell.q + 1);
    const bool contaminated = cell.contamination > 0.0;
    fit.sampling = sampleProcess(specified, cell.rate, lags, contaminated, cell.contamination);
    fit.result = fitSampledProcess(cell.fit, specified, fit.sampling, orders, {}, fitThreads);
    return fit;
}

}  // namespace kaldervine
