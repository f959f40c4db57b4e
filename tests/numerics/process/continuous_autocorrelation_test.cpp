// The continuous autocorrelation function and its samples, against the direct cosine sums
// and against the model's own autocorrelations.
#include "numerics/process/continuous_autocorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "numerics/process/arma_spectrum.h"
#include "numerics/process/autocovariance.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

constexpr double pi = std::numbers::pi;
constexpr std::int16_t M = 256;

OrdinateVector spectrumOf(ArmaModel model) {
    PageLayout layout;
    layout.x1 = 0;
    layout.x2 = M;
    OrdinateVector S{};
    PlotScale plot;
    computeSpectrum(model, layout, S, plot);
    return S;
}

// The trapezoidal sums with a cosine for every term, the end ordinate's too.
double directAutocorrelation(double u, const OrdinateVector& S) {
    double T = S[0] + S[M];
    double R = S[0] + S[M] * std::cos(M * u);
    for (int k = 1; k < M; ++k) {
        T += 2 * S[k];
        R += 2 * S[k] * std::cos(k * u);
    }
    return R / T;
}

TEST(ContinuousAutocorrelation, FlatSpectrumHasNoCorrelationAtWholeLags) {
    const OrdinateVector S = spectrumOf(makeModel({1}, {1}));
    OrdinateVector R{};
    continuousAutocorrelation(1.0, M, S, R);
    EXPECT_EQ(R[0], 1.0);
    for (int j = 1; j <= M; ++j) EXPECT_NEAR(R[j], 0.0, 1e-13) << j;
}

// The last model has its power near pi (a pair of modulus 0.99 at 179 degrees), where the end
// ordinate weighs most: with the sign (-1)^j in place of cos(M j h) its lags between whole
// ones were off by up to 0.4.
TEST(ContinuousAutocorrelation, AgreesWithDirectCosines) {
    const ArmaModel models[] = {makeModel({1, -1.2, 0.5}, {1, 0.3}), makeModel({1, 0.8}, {1}),
                                makeModel({1, -0.5}, {1, 0.4, -0.2}),
                                makeModel({1, 1.9796984364096546, 0.9801}, {1})};
    for (const ArmaModel& model : models) {
        const OrdinateVector S = spectrumOf(model);
        for (double step : {1.0, 11.0 / 256, 51.0 / (256 * 3)}) {
            OrdinateVector R{};
            continuousAutocorrelation(step, M, S, R);
            for (int j = 1; j <= M; ++j) {
                EXPECT_NEAR(R[j], directAutocorrelation(j * (pi / M * step), S), 1e-12)
                    << step << " " << j;
            }
        }
    }
}

TEST(SampleAutocorrelations, RateOneEqualsStepOne) {
    const OrdinateVector S = spectrumOf(makeModel({1, -1.2, 0.5}, {1, 0.3}));
    OrdinateVector continuous{};
    continuousAutocorrelation(1.0, M, S, continuous);
    RealVector sampled{};
    sampled.fill(-9.0);
    sampleAutocorrelations(S, M, 1, 17, sampled);
    for (int j = 0; j <= 17; ++j) EXPECT_EQ(sampled[j], continuous[j]) << j;
    EXPECT_EQ(sampled[18], -9.0);
}

// At whole lags the samples at any rate are the continuous function's at step 1, the end
// ordinate included (cos(M rate k pi / (M rate)) = (-1)^k); between them the end term is
// S(M) cos(M j h), against the direct sums.
TEST(SampleAutocorrelations, EveryRateAgreesWithTheContinuousFunction) {
    const OrdinateVector S = spectrumOf(makeModel({1, 0.6}, {1, 0.5}));
    OrdinateVector continuous{};
    continuousAutocorrelation(1.0, M, S, continuous);
    for (std::int16_t rate : {2, 3, 4, 8}) {
        RealVector sampled{};
        sampleAutocorrelations(S, M, rate, static_cast<std::int16_t>(5 * rate), sampled);
        for (int j = 1; j <= 5 * rate; ++j) {
            EXPECT_NEAR(sampled[j], directAutocorrelation(j * pi / (M * rate), S), 1e-12)
                << rate << " " << j;
        }
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(sampled[rate * k], continuous[k], 1e-12) << rate << " " << k;
        }
    }
}

TEST(SampleAutocorrelations, TwoLagsForWhiteNoiseFit) {
    const OrdinateVector S = spectrumOf(makeModel({1, -0.5}, {1}));
    RealVector R{};
    R.fill(-9.0);
    sampleAutocorrelations(S, M, 3, 1, R);
    EXPECT_EQ(R[0], 1.0);
    EXPECT_NE(R[1], -9.0);
    EXPECT_EQ(R[2], -9.0);
}

// At rate 1 the samples are the model's own autocorrelations, to quadrature accuracy.
TEST(SampleAutocorrelations, RateOneGivesModelAutocorrelations) {
    const ArmaModel models[] = {makeModel({1, -0.5}, {1}), makeModel({1, -1.2, 0.5}, {1, 0.3}),
                                makeModel({1}, {1, 0.5})};
    for (ArmaModel model : models) {
        ASSERT_TRUE(computeAutocovariances(model, 10));
        computeAutocorrelations(model, 10);
        RealVector R{};
        sampleAutocorrelations(spectrumOf(model), M, 1, 10, R);
        for (int j = 0; j <= 10; ++j) EXPECT_NEAR(R[j], model.autocorrelations[j], 1e-12) << j;
    }
}

// The drawn curve from the exact integrals, against references held to a tenth of a pixel of
// the 256-pixel frame (2e-4 of a range of 0.5 and more): at whole lags the band-limited
// AR(1)'s autocorrelations phi^k, at other lags mpmath.quad of cos(w tau) / |1 - phi e^iw|^2
// over 0..pi split at 1e-4, 1e-3, 1e-2, 0.1 and 1 (30 digits), divided by its value at 0.
TEST(ExactContinuousAutocorrelation, SharpPeakAtEveryLag) {
    ArmaModel model = makeModel({1, -0.999}, {1});
    OrdinateVector R{};
    ASSERT_TRUE(exactContinuousAutocorrelation(model, 1.0, M, R));
    for (int k = 0; k <= M; ++k) EXPECT_NEAR(R[k], std::pow(0.999, k), 1e-8) << k;
    const struct {
        double step;
        int j;
        double reference;
    } cases[] = {{50.8 / 256, 256, 0.95044642964642776792},
                 {0.5 / 128, 128, 0.99968165595124181878},
                 {25.3 / 200, 200, 0.97499993294745075532}};
    for (const auto& c : cases) {
        ASSERT_TRUE(exactContinuousAutocorrelation(model, c.step, M, R));
        EXPECT_NEAR(R[c.j], c.reference, 1e-8) << c.step;
    }
}

// A contaminated model adds white noise flat over the band: noiseVariance sin(pi tau) /
// (pi tau), zero at whole lags, so there the curve is the ARMA part's times gamma(0) / (gamma(0)
// + noiseVariance); at lag 1/2 the noise adds noiseVariance 2 / pi.
TEST(ExactContinuousAutocorrelation, ContaminationIsBandLimitedWhiteNoise) {
    ArmaModel model = makeModel({1, -0.5}, {1});
    model.contaminated = true;
    model.noiseVariance = 0.5;
    const double gamma0 = 4.0 / 3;
    OrdinateVector R{};
    ASSERT_TRUE(exactContinuousAutocorrelation(model, 1.0, 20, R));
    for (int k = 1; k <= 20; ++k) {
        EXPECT_NEAR(R[k], std::pow(0.5, k) * gamma0 / (gamma0 + 0.5), 1e-9) << k;
    }
    OrdinateVector clean{};
    model.contaminated = false;
    ASSERT_TRUE(exactContinuousAutocorrelation(model, 0.5, 2, clean));
    model.contaminated = true;
    ASSERT_TRUE(exactContinuousAutocorrelation(model, 0.5, 2, R));
    EXPECT_NEAR(R[1], (clean[1] * gamma0 + 0.5 * 2 / pi) / (gamma0 + 0.5), 1e-9);
}

}  // namespace
}  // namespace kaldervine
