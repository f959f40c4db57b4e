// Timings of the likelihood (Whittle) fit: the typical experiment's ARMA(2, 1) at rate 3 and
// an ARMA(8, 8) of the same process, each a whole fit (rule, starts, polish, check).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "numerics/fit/whittle_fit.h"

namespace kaldervine {
namespace {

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

}  // namespace
}  // namespace kaldervine
