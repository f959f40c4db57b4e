// Spectral ordinates, their ranges and counts, for the model and for the sampled process.
#include "numerics/process/arma_spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

constexpr double pi = std::numbers::pi;
constexpr double kTight = 1e-13;

// The width x2 - x1 = 256 sets the number of frequency steps, which is why the tests expect
// ordinates 0 to 256 and a count of 256.
PageLayout frame256() {
    PageLayout layout;
    layout.x1 = 20;
    layout.x2 = 276;
    return layout;
}

// Rate and band limit must change together: rate 3 gives 180 / 3 = 60 degrees. The model is taken
// by value, so the caller's process keeps its own rate.
ArmaModel sampledAt(ArmaModel model, std::int16_t rate) {
    model.sampleRate = rate;
    model.bandLimitDegrees = 180.0 / rate;
    return model;
}

// Entry k sums c(i) c(i + k). At lag 1 that is 1 * -0.5 + -0.5 * 0.25 = -0.625, and at lag 2 only
// 1 * 0.25 is left.
TEST(LagProducts, SumsOfLaggedProducts) {
    RealVector out{};
    lagProducts(testing::realVector({1, -0.5, 0.25}), 2, out);
    EXPECT_DOUBLE_EQ(out[0], 1 + 0.25 + 0.0625);
    EXPECT_DOUBLE_EQ(out[1], -0.5 - 0.125);
    EXPECT_DOUBLE_EQ(out[2], 0.25);
}

TEST(ComputeSpectrum, WhiteNoiseIsFlat) {
    ArmaModel model = makeModel({1}, {1});
    OrdinateVector ordinates{};
    PlotScale plot;
    computeSpectrum(model, frame256(), ordinates, plot);
    for (int i = 0; i <= 256; ++i) EXPECT_NEAR(ordinates[i], 1 / (2 * pi), kTight) << i;
    // Ordinate 256 is the last one written; the next keeps the zero it was initialized with.
    EXPECT_EQ(ordinates[257], 0.0);
    EXPECT_NEAR(plot.yMax, 1 / (2 * pi), kTight);
    // The lower end is zero and not the smallest ordinate, which is about 0.159 here.
    EXPECT_EQ(plot.yMin, 0.0);
    EXPECT_EQ(plot.count, 256);
    EXPECT_EQ(plot.xMax, pi);
    EXPECT_EQ(plot.xRight, pi);
    EXPECT_EQ(plot.xMin, 0.0);
    EXPECT_TRUE(model.spectrumHeld);
}

// The density is 1 / (2 pi |1 - 0.5 z|^2): the squared factor is 0.25 at frequency 0 and 2.25 at
// pi, giving 2 / pi and 1 / (4.5 pi).
TEST(ComputeSpectrum, AutoregressiveEnds) {
    ArmaModel model = makeModel({1, -0.5}, {1});
    OrdinateVector ordinates{};
    PlotScale plot;
    computeSpectrum(model, frame256(), ordinates, plot);
    EXPECT_NEAR(ordinates[0], 2 / pi, kTight);
    EXPECT_NEAR(ordinates[256], 1 / (4.5 * pi), kTight);
    EXPECT_EQ(plot.yMax, ordinates[0]);
}

TEST(ComputeSampledSpectrum, CountsAndHeightsByRate) {
    const struct {
        std::int16_t rate;
        // Steps from 0 to pi, 256 / rate rounded down: 85 for rate 3. The print count is K times
        // 1, 2 or 4, here 2 * 85 = 170, which keeps it between 128 and 256.
        int K;
        int printCount;
    } cases[] = {{1, 256, 256}, {2, 128, 128}, {3, 85, 170},
                 {4, 64, 128},  {5, 51, 204},  {8, 32, 128}};
    const ArmaModel process = makeModel({1, -1.2, 0.5}, {1, 0.3});
    for (const auto& c : cases) {
        const ArmaModel model = sampledAt(process, c.rate);
        OrdinateVector sampled{};
        // A density cannot be negative, so an entry still at -1 was never written; this pins the
        // last index to K.
        sampled.fill(-1.0);
        PlotScale plot;
        computeSampledSpectrum(model, frame256(), sampled, plot);
        EXPECT_EQ(plot.count, 256) << c.rate;
        EXPECT_NE(sampled[c.K], -1.0) << c.rate;
        EXPECT_EQ(sampled[c.K + 1], -1.0) << c.rate;
        // The same continuous frequencies k pi / K, the density raised rate times.
        for (int k = 0; k <= c.K; ++k) {
            const double expected = c.rate * spectralValue(model, 1 / (2 * pi), k * pi / c.K);
            EXPECT_NEAR(sampled[k], expected, 1e-12 * expected) << c.rate << " " << k;
        }

        OrdinateVector printed{};
        printed.fill(-1.0);
        PlotScale programScale;
        programScale.xMin = 0.0;
        programScale.xMax = pi;
        PlotScale printPlot;
        computeSampledSpectrumForPrint(model, frame256(), printed, printPlot, programScale);
        EXPECT_EQ(printPlot.count, c.printCount) << c.rate;
        EXPECT_NE(printed[c.printCount], -1.0) << c.rate;
        EXPECT_EQ(printed[c.printCount + 1], -1.0) << c.rate;
        EXPECT_EQ(printPlot.xRight, pi);
        // Both entries stand for frequency pi, so the finer print grid must end on the same value:
        // at rate 3, printed[170] against sampled[85].
        EXPECT_NEAR(printed[c.printCount], sampled[c.K], 1e-12 * sampled[c.K]) << c.rate;
        EXPECT_EQ(printPlot.yMax, *std::max_element(&printed[0], &printed[c.printCount] + 1))
            << c.rate;
    }
}

TEST(ComputeSampledSpectrum, RateFourMatchesEveryFourthOrdinate) {
    ArmaModel model = sampledAt(makeModel({1, -0.5}, {1, 0.4}), 4);
    OrdinateVector own{}, sampled{};
    PlotScale plot;
    computeSpectrum(model, frame256(), own, plot);
    computeSampledSpectrum(model, frame256(), sampled, plot);
    for (int k = 0; k <= 64; ++k) EXPECT_NEAR(sampled[k], 4 * own[4 * k], 1e-12) << k;
}

TEST(ComputeSampledSpectrum, RateOneReproducesSpectrum) {
    ArmaModel model = makeModel({1, -1.2, 0.5}, {1, 0.3});
    OrdinateVector own{}, sampled{}, printed{};
    PlotScale plot, programScale;
    computeSpectrum(model, frame256(), own, plot);
    // Saved before the next call overwrites plot.
    programScale = plot;
    computeSampledSpectrum(model, frame256(), sampled, plot);
    computeSampledSpectrumForPrint(model, frame256(), printed, plot, programScale);
    for (int i = 0; i <= 256; ++i) {
        EXPECT_DOUBLE_EQ(sampled[i], own[i]) << i;
        EXPECT_DOUBLE_EQ(printed[i], own[i]) << i;
    }
}

// Variance 0.5 adds 0.5 / (2 pi) = 1 / (4 pi) at each frequency, whatever the rate; raising it
// with the process density would give rate times that.
TEST(ComputeSampledSpectrum, ContaminationIsAddedUnscaled) {
    for (std::int16_t rate : {1, 3, 4, 5}) {
        const ArmaModel clean = sampledAt(makeModel({1, -0.5}, {1}), rate);
        ArmaModel noisy = clean;
        noisy.contaminated = true;
        noisy.noiseVariance = 0.5;
        // computeSpectrum sets spectrumHeld on its model, so the const clean cannot be passed.
        ArmaModel cleanCopy = clean;
        OrdinateVector a{}, b{};
        PlotScale plot, programScale;
        computeSpectrum(cleanCopy, frame256(), a, plot);
        computeSpectrum(noisy, frame256(), b, plot);
        for (int i = 0; i <= 256; ++i) EXPECT_NEAR(b[i] - a[i], 1 / (4 * pi), kTight) << rate;
        computeSampledSpectrum(clean, frame256(), a, plot);
        computeSampledSpectrum(noisy, frame256(), b, plot);
        // 51 is the last index written at rate 5, the smallest K of the four rates.
        for (int i = 0; i <= 51; ++i) EXPECT_NEAR(b[i] - a[i], 1 / (4 * pi), kTight) << rate;
        computeSampledSpectrumForPrint(clean, frame256(), a, plot, programScale);
        computeSampledSpectrumForPrint(noisy, frame256(), b, plot, programScale);
        for (int i = 0; i <= plot.count; ++i) {
            EXPECT_NEAR(b[i] - a[i], 1 / (4 * pi), kTight) << rate;
        }
    }
}

// The density at a deep unit-root peak keeps its digits: AR(1) with phi = 1 - 1e-9 has
// 1 / (2 pi (1 - phi)^2) at frequency 0, where the lag products 1 + phi^2 - 2 phi cancel.
TEST(SpectralValue, KeepsTheDensityAtANearUnitRoot) {
    const double phi = 1.0 - 1e-9;
    const ArmaModel model = makeModel({1, -phi}, {1});
    // Taken from the stored phi, so the rounding of 1 - 1e-9 to a double does not enter the
    // expected value of about 1.6e17.
    const long double delta = 1.0L - phi;
    const double expected =
        static_cast<double>(1.0L / (2.0L * std::numbers::pi_v<long double> * delta * delta));
    EXPECT_NEAR(spectralValue(model, 1 / (2 * pi), 0.0), expected, 1e-15 * expected);
}

TEST(NoiseDensity, VarianceOverTwoPiTimesTheScale) {
    const struct {
        double variance, scale, density;
    } cases[] = {
        {1.0, 1.0, 0.15915494309189533577},
        {std::numbers::pi, 1.0, 0.5},
        {0.5, 174.0, 13.846480048994894212},
        {0.0, 174.0, 0.0},
    };
    for (const auto& c : cases) {
        // The tolerance is relative above 1 and absolute below, since a relative one would be zero
        // for the case of density 0.
        EXPECT_NEAR(noiseDensity(c.variance, c.scale), c.density, 1e-12 * std::fmax(1.0, c.density))
            << c.variance;
    }
}

}  // namespace
}  // namespace kaldervine
