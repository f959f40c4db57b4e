// The sweep over a plan's cells: each cell fitted on a pool of threads, its record kept in the
// plan's order, so that the results are the same bit for bit whatever the number of threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "experiments/experiment_plan.h"
#include "experiments/sweep_records.h"
#include "records/arma_model.h"

namespace kaldervine {

// How a sweep is run: its threads, a flag that stops it between cells, and a report of its
// progress (cells done of the total), made on the calling thread at most every 200 ms and
// once at the end; progress may be null.
struct SweepControl {
    int threads = 1;  // 1 or more
    const std::atomic<bool>* stop = nullptr;
    void (*progress)(void* context, std::size_t done, std::size_t total) = nullptr;
    void* context = nullptr;
};

// The record of one cell: its fit, verdicts and roots; a likelihood fit on up to `fitThreads`
// threads.
CellRecord recordCell(const ArmaModel& specified, const PlanCell& cell, int fitThreads = 1);
// The record of the process at `rate` with lags 0..autocorrelations-1.
ProcessRecord recordProcess(const ArmaModel& specified, std::int16_t rate,
                            std::int16_t autocorrelations);

// The processes at `rates` and every cell of `cells`, in their orders. Stopped by the flag,
// the result is marked interrupted and holds what was done.
SweepResult runSweep(const ArmaModel& specified, const std::vector<std::int16_t>& rates,
                     std::int16_t autocorrelations, const std::vector<PlanCell>& cells,
                     const SweepControl& control);

}  // namespace kaldervine
