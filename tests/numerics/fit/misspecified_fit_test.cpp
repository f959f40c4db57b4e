// The fits of a sampled process as functions into a FitResult: the estimate with its roots
// found, or the status and the reason; the sampling that feeds them.
#include "numerics/fit/misspecified_fit.h"

#include <gtest/gtest.h>

#include "numerics/process/autocovariance.h"
#include "numerics/process/process_sampling.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;
using testing::realVector;

SampledProcess dataOf(const RealVector& c, std::int16_t lags) {
    SampledProcess data;
    data.sampled = true;
    data.lags = lags;
    data.autocorrelations = c;
    return data;
}

// The ARMA(1, 1) alpha = (1, -0.5), mu = (1, 0.4) has the autocorrelations 1, 9/13, 9/26,
// 9/52 and, with unit variance, varEpsilon = 25/52 (the textbook formulas for an ARMA(1, 1)).
TEST(FitByAutocovariances, RecoversAnArma11WithItsRoots) {
    const SampledProcess data = dataOf(realVector({1.0, 9.0 / 13.0, 9.0 / 26.0, 9.0 / 52.0}), 3);
    const FitResult result = fitByAutocovariances(data, FitOrders{1, 1});
    ASSERT_EQ(result.status, FitStatus::Fitted) << result.reason;
    EXPECT_EQ(result.reason, "");
    const ArmaModel& m = result.model;
    EXPECT_TRUE(m.parametersSet);
    EXPECT_TRUE(m.estimateMade);
    EXPECT_EQ(m.arOrder, 1);
    EXPECT_EQ(m.maOrder, 1);
    EXPECT_NEAR(m.alpha[1], -0.5, 1e-9);
    EXPECT_NEAR(m.mu[1], 0.4, 1e-4);
    EXPECT_NEAR(m.varEpsilon, 25.0 / 52.0, 1e-4);
    EXPECT_EQ(m.alpha[2], 0.0);
    EXPECT_EQ(m.mu[2], 0.0);
    EXPECT_TRUE(m.fit.converged);
    EXPECT_FALSE(m.fit.byLikelihood);
    ASSERT_TRUE(m.rootsReady);
    EXPECT_NEAR(m.poles[1].re, 0.5, 1e-9);
    EXPECT_NEAR(m.zeros[1].re, -0.4, 1e-4);
}

TEST(FitByAutocovariances, FailuresGiveTheirStatusAndReason) {
    SampledProcess notSampled = dataOf(realVector({1.0, 0.5}), 1);
    notSampled.sampled = false;
    // Equal autocorrelations make the Yule-Walker matrix of an AR(2) singular.
    const SampledProcess flat = dataOf(realVector({1.0, 1.0, 1.0, 1.0}), 3);
    const struct {
        const char* what;
        SampledProcess data;
        FitOrders orders;
        FitStatus status;
        const char* reason;
    } cases[] = {
        {"not sampled",
         notSampled,
         {1, 0},
         FitStatus::NotSampled,
         "The sampled autocorrelations cannot be computed."},
        {"singular",
         flat,
         {2, 0},
         FitStatus::EquationsFailed,
         "The equations of the fit are singular or ill-conditioned, or their iteration "
         "diverged."},
    };
    for (const auto& c : cases) {
        const FitResult result = fitByAutocovariances(c.data, c.orders);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.reason, c.reason) << c.what;
        EXPECT_FALSE(result.model.parametersSet) << c.what;
        EXPECT_FALSE(result.model.rootsReady) << c.what;
    }
}

// The AR(1) alpha = (1, -0.5) sampled at its own rate and fitted with its own order by
// likelihood: the fit is exact, and the prediction variance of the process scaled to unit
// variance is 1 - 0.5^2 = 0.75.
TEST(FitSampledProcess, LikelihoodRecoversAnAr1AtItsOwnRate) {
    ArmaModel specified = makeModel({1.0, -0.5}, {1.0});
    ASSERT_TRUE(computeAutocovariances(specified, 2));
    const SampledProcess data = sampleProcess(specified, 1, 2, false, 0.0);
    ASSERT_TRUE(data.sampled);
    EXPECT_NEAR(data.autocorrelations[1], 0.5, 1e-10);
    const FitResult result =
        fitSampledProcess(FitMethod::Likelihood, specified, data, FitOrders{1, 0});
    ASSERT_EQ(result.status, FitStatus::Fitted) << result.reason;
    EXPECT_TRUE(result.model.fit.byLikelihood);
    EXPECT_NEAR(result.model.alpha[1], -0.5, 1e-6);
    EXPECT_NEAR(result.model.varEpsilon, 0.75, 1e-6);
    EXPECT_EQ(result.model.mu[0], 1.0);
    ASSERT_TRUE(result.model.rootsReady);
    EXPECT_NEAR(result.model.poles[1].re, 0.5, 1e-6);
}

// A contamination of fraction c raises lag 0 to 1 + c and has the variance c gamma(0).
TEST(SampleProcess, ContaminationRaisesLagZeroOnly) {
    ArmaModel specified = makeModel({1.0, -0.5}, {1.0});
    ASSERT_TRUE(computeAutocovariances(specified, 2));
    const SampledProcess clean = sampleProcess(specified, 2, 3, false, 0.0);
    const SampledProcess noisy = sampleProcess(specified, 2, 3, true, 0.25);
    EXPECT_EQ(noisy.rate, 2);
    EXPECT_EQ(noisy.lags, 3);
    EXPECT_FALSE(clean.contaminated);
    EXPECT_TRUE(noisy.contaminated);
    EXPECT_EQ(noisy.contaminationFraction, 0.25);
    EXPECT_NEAR(noisy.contaminationVariance, 0.25 * 4.0 / 3.0, 1e-12);
    EXPECT_EQ(noisy.autocorrelations[0], 1.25 * clean.autocorrelations[0]);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(noisy.autocorrelations[j], clean.autocorrelations[j]);
}

}  // namespace
}  // namespace kaldervine
