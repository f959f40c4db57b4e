// Timings of the numerical kernels: the continuous autocorrelation curve, the spectrum,
// the sampling and fit of an ARMA(8,8), high-order autocovariances and roots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "numerics/fit/estimation.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/continuous_autocorrelation.h"
#include "numerics/process/sampled_autocorrelation.h"
#include "numerics/roots/polynomial_roots.h"
#include "platform/console.h"

namespace kaldervine {
namespace {

// c(0..2 pairs) of the product of (1 - 2 rho cos(theta) z + rho^2 z^2), theta spread over
// (0, pi): a stable, invertible operator of even order with all roots of modulus rho.
RealVector pairedOperator(int pairs, double rho, double offset) {
    RealVector c{};
    c[0] = 1.0;
    for (int k = 0; k < pairs; ++k) {
        const double theta = (k + offset) * std::numbers::pi / pairs;
        const double b = -2.0 * rho * std::cos(theta);
        const double q = rho * rho;
        for (int i = 2 * k + 2; i >= 1; --i) c[i] += b * c[i - 1] + (i >= 2 ? q * c[i - 2] : 0.0);
    }
    return c;
}

ArmaModel armaModel(std::int16_t order) {
    ArmaModel model;
    model.arOrder = order;
    model.maOrder = order;
    model.alpha = pairedOperator(order / 2, 0.8, 0.3);
    model.mu = pairedOperator(order / 2, 0.5, 0.6);
    model.varEpsilon = 1.0;
    return model;
}

PageLayout frame256() {
    PageLayout layout;
    layout.x2 = 256;
    return layout;
}

OrdinateVector spectrumOf(ArmaModel model) {
    OrdinateVector S{};
    PlotScale plot;
    computeSpectrum(model, frame256(), S, plot);
    return S;
}

void BM_ContinuousAutocorrelation(benchmark::State& state) {
    const OrdinateVector S = spectrumOf(armaModel(2));
    OrdinateVector R{};
    for (auto _ : state) {
        continuousAutocorrelation(51.0 / 256, 256, S, R);
        benchmark::DoNotOptimize(R);
    }
}
BENCHMARK(BM_ContinuousAutocorrelation)->Unit(benchmark::kMicrosecond);

void BM_ComputeSpectrum(benchmark::State& state) {
    ArmaModel model = armaModel(static_cast<std::int16_t>(state.range(0)));
    OrdinateVector S{};
    PlotScale plot;
    for (auto _ : state) {
        computeSpectrum(model, frame256(), S, plot);
        benchmark::DoNotOptimize(S);
    }
}
BENCHMARK(BM_ComputeSpectrum)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_SampleAndFitArma88(benchmark::State& state) {
    const OrdinateVector S = spectrumOf(armaModel(8));
    RealVector c{}, mu{}, alpha{};
    double varEpsilon = 0.0;
    for (auto _ : state) {
        sampleAutocorrelations(S, 256, 1, 17, c);
        if (!estimateMisspecifiedModel(8, 8, c, varEpsilon, mu, alpha)) {
            state.SkipWithError("the ARMA(8,8) fit failed");
            break;
        }
        benchmark::DoNotOptimize(mu);
    }
}
BENCHMARK(BM_SampleAndFitArma88)->Unit(benchmark::kMicrosecond);

// The estimation's data as the sampling dialog now makes them: 18 exact sampled
// autocorrelations (lags 0..17 at rates 1 and 3) of the ARMA(8,8), and of an AR(2) with poles
// of modulus 0.999 (its partition graded towards the peak).
void BM_ExactSampledAutocorrelations(benchmark::State& state) {
    ArmaModel model = armaModel(8);
    if (state.range(1) == 1) {
        model = ArmaModel{};
        model.arOrder = 2;
        model.alpha = pairedOperator(1, 0.999, 1.0 / 6.0 * 1.0);
        model.mu[0] = 1.0;
    }
    const auto rate = static_cast<std::int16_t>(state.range(0));
    RealVector R{};
    for (auto _ : state) {
        if (!computeSampledAutocorrelations(model, rate, 17, R)) {
            state.SkipWithError("the sampled autocorrelations failed");
            break;
        }
        benchmark::DoNotOptimize(R);
    }
}
BENCHMARK(BM_ExactSampledAutocorrelations)
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_AutocovariancesArma2020(benchmark::State& state) {
    ArmaModel model = armaModel(20);
    for (auto _ : state) {
        if (!computeAutocovariances(model, 50)) {
            state.SkipWithError("the ARMA(20,20) system is singular");
            break;
        }
        benchmark::DoNotOptimize(model.gamma);
    }
}
BENCHMARK(BM_AutocovariancesArma2020)->Unit(benchmark::kMicrosecond);

// polynomialRoots of the auxiliary polynomial of c(0..n), timed.
void timeRoots(benchmark::State& state, std::int16_t n, const RealVector& c) {
    ComplexVector a{};
    for (int i = 0; i <= n; ++i) a[i] = {c[n - i], 0.0};
    ComplexVector roots{};
    for (auto _ : state) {
        polynomialRoots(n, a, roots);
        benchmark::DoNotOptimize(roots);
    }
}

// Arg 0: ten pairs of moduli 0.3..0.885 at scattered angles; arg 1: ten pairs of modulus
// 0.8 evenly spread (nearly z^20 + c, where the plain passes fail twice and are rerun).
void BM_PolynomialRootsOrder20(benchmark::State& state) {
    RealVector c{};
    if (state.range(0) == 0) {
        c[0] = 1.0;
        for (int k = 0; k < 10; ++k) {
            const RealVector pair =
                pairedOperator(1, 0.3 + 0.065 * k, (0.2 + 0.29 * k) / std::numbers::pi);
            for (int i = 2 * k + 2; i >= 1; --i) {
                c[i] += pair[1] * c[i - 1] + (i >= 2 ? pair[2] * c[i - 2] : 0.0);
            }
        }
    } else {
        c = pairedOperator(10, 0.8, 0.3);
    }
    timeRoots(state, 20, c);
}
BENCHMARK(BM_PolynomialRootsOrder20)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Arg 0: twelve pairs of modulus 0.8 evenly spread and the real root -0.5; arg 1: (1 - 0.5 z)^25,
// one root of multiplicity 25.
void BM_PolynomialRootsOrder25(benchmark::State& state) {
    RealVector c{};
    if (state.range(0) == 0) {
        const RealVector pairs = pairedOperator(12, 0.8, 0.3);
        c[0] = 1.0;
        for (int i = 1; i <= 25; ++i) c[i] = pairs[i] + 0.5 * pairs[i - 1];
    } else {
        c[0] = 1.0;
        for (int k = 1; k <= 25; ++k) c[k] = c[k - 1] * -0.5 * (26 - k) / k;
    }
    timeRoots(state, 25, c);
}
BENCHMARK(BM_PolynomialRootsOrder25)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kaldervine
