// Fitting ARMA models to autocorrelations: known fits, the iteration line, failures, and the
// recovery of a model from the samples of its own spectrum.
#include "numerics/fit/estimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/fit/fit_verdict.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/continuous_autocorrelation.h"
#include "support/model_fixtures.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::makeModel;
using testing::realVector;

constexpr double kTight = 1e-12;

struct Fit {
    double varEpsilon = -1.0;
    RealVector mu{};
    RealVector alpha{};
    FitReport report;
    bool ok = false;

    Fit(std::int16_t p, std::int16_t q, const RealVector& c) {
        mu.fill(-9.0);
        report.iterations = -1;
        ok = estimateMisspecifiedModel(p, q, c, varEpsilon, mu, alpha, report);
    }
};

TEST(EstimateMisspecifiedModel, KnownFits) {
    const double c1 = 9.0 / 13, c2 = 9.0 / 26;
    const struct {
        const char* name;
        std::int16_t p, q;
        RealVector c;
        double alpha1, mu1, varEpsilon, tolerance;
        std::int16_t iterations;
    } cases[] = {
        {"MA(1)", 0, 1, realVector({1, 0.4}), 0, 0.4999998, 0.8, 1e-6, 4},
        {"AR(1)", 1, 0, realVector({1, 0.5, 0.25}), -0.5, -9, 0.75, kTight, 0},
        {"ARMA(1,1)", 1, 1, realVector({1, c1, c2, c2 / 2}), -0.5, 0.4, 25.0 / 52, 1e-6, 4},
        {"ARMA(1,1) data underfitted", 1, 0, realVector({1, c1, c2}), -9.0 / 13, -9, 88.0 / 169,
         kTight, 0},
        {"white noise", 0, 0, realVector({1.3, 0.2}), 0, -9, 1.3, kTight, 0},
    };
    for (const auto& c : cases) {
        Fit fit(c.p, c.q, c.c);
        ASSERT_TRUE(fit.ok) << c.name;
        EXPECT_EQ(fit.alpha[0], 1.0) << c.name;
        if (c.p > 0) {
            EXPECT_NEAR(fit.alpha[1], c.alpha1, kTight) << c.name;
        }
        if (c.q > 0) {
            EXPECT_EQ(fit.mu[0], 1.0) << c.name;
        }
        EXPECT_NEAR(fit.mu[1], c.mu1, c.tolerance) << c.name;
        EXPECT_NEAR(fit.varEpsilon, c.varEpsilon, c.tolerance) << c.name;
        EXPECT_EQ(fit.report.iterations, c.iterations) << c.name;
        EXPECT_TRUE(fit.report.converged) << c.name;
        EXPECT_TRUE(fit.report.factorExists) << c.name;
    }
}

TEST(EstimateMisspecifiedModel, WithoutMovingAverageLeavesMuAlone) {
    Fit fit(2, 0, realVector({1, 0.5, 0.25, 0.125}));
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(fit.mu[0], -9.0);
}

TEST(EstimateMisspecifiedModel, UnreachableFactorUsesTheTenthIterate) {
    // |c(1)| > 1/2: no MA(1) has these autocorrelations, the iteration runs out.
    Fit fit(0, 1, realVector({1, 0.6}));
    ASSERT_TRUE(fit.ok);
    EXPECT_TRUE(std::isfinite(fit.mu[1]));
    EXPECT_TRUE(std::isfinite(fit.varEpsilon));
    EXPECT_EQ(fit.report.iterations, 10);
    EXPECT_FALSE(fit.report.converged);
    EXPECT_FALSE(fit.report.factorExists);
}

TEST(EstimateMisspecifiedModel, AutoregressionWithNegativeVarianceHasNoFactor) {
    // |c(1)| > 1: the Yule-Walker AR(1) is alpha(1) = -1.5 with variance 1 - 1.5^2 = -1.25.
    Fit fit(1, 0, realVector({1, 1.5, 0}));
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.varEpsilon, -1.25, kTight);
    EXPECT_EQ(fit.report.iterations, 0);
    EXPECT_TRUE(fit.report.converged);
    EXPECT_FALSE(fit.report.factorExists);
}

TEST(EstimateMisspecifiedModel, FailuresLeaveTheModelAlone) {
    const struct {
        const char* name;
        std::int16_t p, q;
        RealVector c;
    } cases[] = {
        {"singular Yule-Walker system", 1, 1, realVector({1, 0, 0, 0})},
        {"filtered variance zero", 0, 1, realVector({0, 0})},
        {"filtered variance negative", 0, 2, realVector({-1, 0.2, 0.1})},
    };
    for (const auto& c : cases) {
        Fit fit(c.p, c.q, c.c);
        EXPECT_FALSE(fit.ok) << c.name;
        EXPECT_EQ(fit.varEpsilon, -1.0) << c.name;
        EXPECT_EQ(fit.mu[0], -9.0) << c.name;
        EXPECT_EQ(fit.alpha[0], 0.0) << c.name;
    }
}

// A Yule-Walker system whose condition number (its norm taken at least at c(0)) exceeds 1e10
// is refused as a singular one. The AR(2) with poles 0.6 at 90 degrees, sampled at rate 1, has
// the autocorrelations 1, 0, -0.36, 0, 0.1296; fitted as ARMA(1, 1) its one equation is
// c(1) alpha(1) = -c(2) with c(1) = 0 up to rounding. ((1, c), (c, 1)) has the condition
// (1 + c) / (1 - c): 2e10 - 1 for c = 1 - 1e-10, about 5e9 for c = 1 - 4e-10.
TEST(EstimateAutoregressive, NearlySingularSystemsAreRefused) {
    const struct {
        const char* name;
        std::int16_t p, q;
        RealVector c;
        bool fitted;
    } cases[] = {
        {"c(1) a rounding residue", 1, 1, realVector({1, 1.4e-15, -0.36, 0, 0.1296}), false},
        {"c(1) a negative residue", 1, 1, realVector({1, -1.4e-15, -0.36, -5e-16, 0.1296}), false},
        {"c(1) small but real", 1, 1, realVector({1, 1e-9, -0.36, 0, 0.1296}), true},
        {"AR(2) of the same data", 2, 0, realVector({1, 1.4e-15, -0.36, 0}), true},
        {"condition 2e10", 2, 0, realVector({1, 1 - 1e-10, 1 - 3e-10}), false},
        {"condition 5e9", 2, 0, realVector({1, 1 - 4e-10, 1 - 9e-10}), true},
    };
    for (const auto& c : cases) {
        RealVector alpha{};
        alpha[1] = -7.0;
        double v = -1.0;
        EXPECT_EQ(estimateAutoregressive(c.p, c.q, c.c, v, alpha), c.fitted) << c.name;
        if (!c.fitted) {
            EXPECT_EQ(alpha[1], -7.0) << c.name;
            EXPECT_EQ(v, -1.0) << c.name;
        }
    }
    // The true orders recover the model: alpha = (1, 0, 0.36), varEpsilon = 1 - 0.36^2.
    RealVector alpha{};
    double v = 0.0;
    ASSERT_TRUE(estimateAutoregressive(2, 0, realVector({1, 1.4e-15, -0.36}), v, alpha));
    EXPECT_NEAR(alpha[1], 0.0, kTight);
    EXPECT_NEAR(alpha[2], 0.36, kTight);
    EXPECT_NEAR(v, 1 - 0.36 * 0.36, kTight);
}

// The whole fit of those autocorrelations writes nothing and keeps the outputs.
TEST(EstimateMisspecifiedModel, NearlySingularYuleWalkerSystemIsNotFitted) {
    Fit fit(1, 1, realVector({1, -1.4e-15, -0.36, 0, 0.1296}));
    EXPECT_FALSE(fit.ok);
    EXPECT_EQ(fit.varEpsilon, -1.0);
}

TEST(HasConverged, RelativeSquaredNorms) {
    EXPECT_TRUE(hasConverged(1, realVector({0.001, 0.002}), realVector({1, 0.5})));
    EXPECT_FALSE(hasConverged(1, realVector({0.01, 0.002}), realVector({1, 0.5})));
}

// Sampled at rate 1 from the model's own spectrum and fitted with the true orders, the
// autocorrelations give back the model, its variance relative to gamma(0).
TEST(EstimateMisspecifiedModel, RecoversModelFromItsSpectrum) {
    const ArmaModel models[] = {
        makeModel({1, -0.5}, {1}),
        makeModel({1, -1.2, 0.5}, {1}),
        makeModel({1}, {1, 0.5}),
        makeModel({1, -0.5}, {1, 0.4}),
        makeModel({1, -1.2, 0.5}, {1, 0.3}),
        makeModel({1, -0.9, 0.2}, {1, 0.6, 0.25}),
        makeModel({1, 0.7}, {1, -0.2, 0.1, 0.3}),
    };
    PageLayout layout;
    layout.x1 = 0;
    layout.x2 = 256;
    for (ArmaModel model : models) {
        const std::int16_t p = model.arOrder, q = model.maOrder;
        ASSERT_TRUE(computeAutocovariances(model, 2));
        OrdinateVector S{};
        PlotScale plot;
        computeSpectrum(model, layout, S, plot);
        RealVector c{};
        sampleAutocorrelations(S, 256, 1, static_cast<std::int16_t>(p + q + 1), c);
        Fit fit(p, q, c);
        ASSERT_TRUE(fit.ok) << p << " " << q;
        EXPECT_TRUE(fit.report.converged) << p << q;
        EXPECT_TRUE(fit.report.factorExists) << p << q;
        for (int i = 0; i <= p; ++i) EXPECT_NEAR(fit.alpha[i], model.alpha[i], 1e-9) << p << q;
        if (q > 0) {
            for (int i = 0; i <= q; ++i) EXPECT_NEAR(fit.mu[i], model.mu[i], 1e-4) << p << q;
        }
        EXPECT_NEAR(fit.varEpsilon, model.varEpsilon / model.gamma[0], 1e-4) << p << q;
        // A recovery is a valid fit: its verdict is silent.
        ArmaModel estimate = makeModel({1}, {1});
        estimate.arOrder = p;
        estimate.maOrder = q;
        estimate.alpha = fit.alpha;
        if (q > 0) estimate.mu = fit.mu;
        estimate.varEpsilon = fit.varEpsilon;
        estimate.fit = fit.report;
        SampledProcess data;
        data.sampled = true;
        data.lags = static_cast<std::int16_t>(p + q + 1);
        data.autocorrelations = c;
        EXPECT_EQ(verdictText(judgeFit(estimate, data), ""), "") << p << q;
    }
}

}  // namespace
}  // namespace kaldervine
