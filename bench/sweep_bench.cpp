// The typical process's full sweep (rates 1..8, p and q in 0..8, both fits, no contamination:
// 1,296 fits) on 1, 2 and every thread, in wall time; the counter `speedup` is the one-thread
// time over this one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "experiments/experiment_file.h"
#include "experiments/sweep.h"
#include "platform/core_count.h"

namespace kaldervine {
namespace {

const char* const kFullSweep =
    "[model]\npoles = [[30.0, 0.9]]\n"
    "[plan]\nrates = [1, 2, 3, 4, 5, 6, 7, 8]\nar_orders = [0, 1, 2, 3, 4, 5, 6, 7, 8]\n"
    "ma_orders = [0, 1, 2, 3, 4, 5, 6, 7, 8]\nfits = [\"autocovariances\", \"likelihood\"]\n";

double sweepSeconds(const ExperimentFile& file, int threads) {
    SweepControl control;
    control.threads = threads;
    const auto start = std::chrono::steady_clock::now();
    const SweepResult result = runSweep(file.model, file.plan.rates, file.plan.autocorrelations,
                                        planCells(file.plan), control);
    benchmark::DoNotOptimize(result.cells.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Argument 0: every thread of the machine.
void BM_FullSweepOfTheTypicalProcess(benchmark::State& state) {
    ExperimentFile file;
    std::string reason;
    if (!readExperimentText(kFullSweep, "full.toml", file, reason) ||
        !completePlan(file.plan).empty()) {
        state.SkipWithError("the experiment file is refused");
        return;
    }
    const int threads = state.range(0) == 0 ? coreCount() : static_cast<int>(state.range(0));
    double total = 0.0;
    for (auto _ : state) {
        const double seconds = sweepSeconds(file, threads);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["threads"] = threads;
    state.counters["fits"] = static_cast<double>(planCells(file.plan).size());
    const double oneThread = state.range(0) == 1 ? total / static_cast<double>(state.iterations())
                                                 : sweepSeconds(file, 1);
    state.counters["speedup"] = oneThread / (total / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullSweepOfTheTypicalProcess)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kaldervine
