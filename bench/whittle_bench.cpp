// Timings of the likelihood (Whittle) fit: the typical experiment's ARMA(2, 1) at rate 3 and
// an ARMA(8, 8) of the same process, each a whole fit (rule, starts, polish, check), and a
// grid of fits over processes, rates, orders and contamination fractions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "numerics/fit/whittle_fit.h"
#include "numerics/fit/whittle_parametrisation.h"
#include "platform/core_count.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::modelOfRootPairs;

ArmaModel typicalAr2() {
    ArmaModel model;
    model.arOrder = 2;
    model.alpha[0] = 1.0;
    model.alpha[1] = -2.0 * 0.9 * std::cos(std::numbers::pi / 6);
    model.alpha[2] = 0.81;
    model.mu[0] = 1.0;
    return model;
}

void BM_WhittleFit(benchmark::State& state) {
    const ArmaModel model = typicalAr2();
    const auto order = static_cast<std::int16_t>(state.range(0));
    const auto q = static_cast<std::int16_t>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(fitWhittleModel(model, 3, 0.0, order, q));
}
BENCHMARK(BM_WhittleFit)->Args({2, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhittleFit)->Args({8, 8})->Iterations(1)->Unit(benchmark::kMillisecond);

// The rule of the sharpest process the dialog accepts, the AR(25) with poles at 0.9999, at rate
// 1 and 4: the start rule (adapted to f alone, argument 0), and a polish rule around a
// candidate with zeros 0.99 at four of the peaks (1). Rules are most of such a process's fits.
void BM_WhittleRuleBuild(benchmark::State& state) {
    const auto rate = static_cast<std::int16_t>(state.range(0));
    WhittleProcess process;
    describeWhittleProcess(testing::sharpestAutoregression(), rate, 0.3, process);
    WhittleModel shape;
    shape.alpha[0] = 1.0;
    shape.mu[0] = 1.0;
    if (state.range(1) == 1) {
        const ArmaModel zeros = modelOfRootPairs(
            {},
            {{0.99, 7.0 / rate}, {0.99, 35.0 / rate}, {0.99, 63.0 / rate}, {0.99, 91.0 / rate}});
        shape.mu = zeros.mu;
        shape.maOrder = zeros.maOrder;
    }
    const auto workspace = std::make_unique<WhittleWorkspace>();
    for (auto _ : state) {
        // Each build from nothing: a fit's later rules find most of their nodes known.
        state.PauseTiming();
        forgetNodeValues(workspace->polish.quadrature.known);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            buildWhittleNodes(process, shape, workspace->polish.quadrature, workspace->start));
    }
    state.counters["nodes"] = workspace->start.count;
}
BENCHMARK(BM_WhittleRuleBuild)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

// One evaluation of the profiled objective with its gradient, as the fit's local runs make it,
// at the minimum that the fit finds for the grid's ARMA(8, 8) process at rate 6 fitted as
// ARMA(8, 8), on the rule adapted to its spectrum: without contamination (argument 0) and
// with c = 0.9 (1).
void BM_ProfiledWhittleObjective(benchmark::State& state) {
    const ArmaModel model = modelOfRootPairs({{0.9, 20}, {0.92, 60}, {0.94, 100}, {0.95, 140}},
                                             {{0.7, 40}, {0.7, 80}, {0.7, 120}, {0.7, 160}});
    const double c = state.range(0) == 0 ? 0.0 : 0.9;
    const auto workspace = std::make_unique<WhittleWorkspace>();
    const WhittleEstimate fit = fitWhittleModel(model, 6, c, 8, 8, *workspace);
    WhittleProcess process;
    describeWhittleProcess(model, 6, c, process);
    WhittleModel flat;
    flat.alpha[0] = 1.0;
    flat.mu[0] = 1.0;
    buildWhittleNodes(process, flat, workspace->polish.quadrature, workspace->start);
    WhittleModel trial = fit.model;
    std::array<double, kMaxWhittleOrder> kappa{};
    partialAutocorrelationsOf(trial.maOrder, trial.mu, kappa.data());
    std::array<double, kMaxWhittleOrder> gradient{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(profiledWhittleObjective(workspace->start, kappa.data(), trial,
                                                          gradient.data(), workspace->profile));
    }
    state.counters["nodes"] = workspace->start.count;
}
BENCHMARK(BM_ProfiledWhittleObjective)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The grid's processes: AR(2) of moduli 0.5, 0.9, 0.99 and 0.999 at 30 degrees, an ARMA(2, 2),
// an AR(8) and an ARMA(8, 8) by coefficients (set 0); or one of the sharpest the model dialog
// takes, an AR(25) of twelve pairs of modulus 0.9999 at 7, 21, ..., 161 degrees and a real pole
// 0.9999 (set 1).
std::vector<ArmaModel> gridProcesses(std::int64_t set) {
    if (set == 1) return {testing::sharpestAutoregression()};
    return {
        modelOfRootPairs({{0.5, 30}}, {}),
        modelOfRootPairs({{0.9, 30}}, {}),
        modelOfRootPairs({{0.99, 30}}, {}),
        modelOfRootPairs({{0.999, 30}}, {}),
        modelOfRootPairs({{0.9, 30}}, {{0.8, 120}}),
        modelOfRootPairs({{0.9, 20}, {0.92, 60}, {0.94, 100}, {0.95, 140}}, {}),
        modelOfRootPairs({{0.9, 20}, {0.92, 60}, {0.94, 100}, {0.95, 140}},
                         {{0.7, 40}, {0.7, 80}, {0.7, 120}, {0.7, 160}}),
    };
}

// The grid's orders: nine from (0, 1) to (8, 8) (0), or every order 0..8 x 0..8 but (0, 0) (1).
std::vector<std::array<std::int16_t, 2>> gridOrders(std::int64_t every) {
    if (every == 0) return {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {4, 4}, {6, 3}, {8, 0}, {3, 8}, {8, 8}};
    std::vector<std::array<std::int16_t, 2>> orders;
    for (std::int16_t p = 0; p <= kMaxWhittleOrder; ++p)
        for (std::int16_t q = 0; q <= kMaxWhittleOrder; ++q)
            if (p + q > 0) orders.push_back({p, q});
    return orders;
}

// Every fit of a grid timed alone: the processes of set (second argument), rates 1..8, the
// orders of the third argument, fractions 0, 0.05, 0.3 and 0.9; on one thread (first argument
// 1), two (2) or on every core (0), as the dialog fits. Counters: the median, 99th percentile
// and largest time of one fit (ms), and the share of fits over 100 ms (per cent).
void BM_WhittleFitGrid(benchmark::State& state) {
    const std::vector<ArmaModel> processes = gridProcesses(state.range(1));
    const std::vector<std::array<std::int16_t, 2>> orders = gridOrders(state.range(2));
    std::vector<double> times;
    const auto workspace = std::make_unique<WhittleWorkspace>();
    workspace->threads = state.range(0) == 0 ? coreCount() : static_cast<int>(state.range(0));
    state.counters["threads"] = workspace->threads;
    for (auto _ : state) {
        times.clear();
        for (const ArmaModel& model : processes)
            for (std::int16_t rate = 1; rate <= 8; ++rate)
                for (const auto& order : orders)
                    for (const double c : {0.0, 0.05, 0.3, 0.9}) {
                        const auto start = std::chrono::steady_clock::now();
                        benchmark::DoNotOptimize(
                            fitWhittleModel(model, rate, c, order[0], order[1], *workspace));
                        const std::chrono::duration<double, std::milli> took =
                            std::chrono::steady_clock::now() - start;
                        times.push_back(took.count());
                    }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = times.back();
    state.counters["over_100ms_pct"] =
        100.0 *
        static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), 100.0)) /
        static_cast<double>(times.size());
}
BENCHMARK(BM_WhittleFitGrid)
    ->Args({1, 0, 0})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Args({0, 1, 0})
    ->Args({2, 0, 0})
    ->Args({2, 1, 0})
    ->Args({2, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kaldervine
