// Benchmarks of the numerics at the edges of what the model dialog accepts: autocovariances of
// poles crowded at the unit circle.
#include <benchmark/benchmark.h>

#include <array>

#include "numerics/process/autocovariance.h"

namespace kaldervine {
namespace {

// Six pairs of modulus 0.9999 at 40..45 degrees, typed as coefficients (the 64-bit values of
// the pairs multiplied out): gamma(0) = 1.819e18, solved in multiple precision.
ArmaModel clusteredAr12() {
    const std::array<double, 13> alpha = {
        1.0,  -8.842513924100636, 38.57312493253793,  -108.19325781210729, 215.9620799582772,
        -321.970909465116,  366.94406288676225, -321.90651850293204, 215.87570808315485,
        -108.12835808424501, 38.542277230907054, -8.833675388246881, 0.9988006597800492};
    ArmaModel model;
    for (std::size_t i = 0; i < alpha.size(); ++i) model.alpha[i] = alpha[i];
    model.arOrder = 12;
    model.mu[0] = 1.0;
    model.varEpsilon = 1.0;
    return model;
}

// Arg 0: gamma(0..13) as the model dialog first computes them; 1: with their error bounds and
// the count of certain digits, as the listing adds.
void BM_AutocovariancesClusteredAr12(benchmark::State& state) {
    ArmaModel model = clusteredAr12();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(computeAutocovariances(model, 13));
        } else {
            benchmark::DoNotOptimize(certainSignificantDigits(model, 13));
        }
    }
}
BENCHMARK(BM_AutocovariancesClusteredAr12)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kaldervine
