// Theoretical autocovariances and autocorrelations against known and closed forms.
#include "numerics/autocovariance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

constexpr double kTight = 1e-13;

using testing::makeModel;

TEST(ComputeAutocovariances, KnownModels) {
    const struct {
        const char* name;
        ArmaModel model;
        std::vector<double> gamma;
    } cases[] = {
        {"white noise", makeModel({1}, {1}), {1, 0, 0, 0}},
        {"AR(1)", makeModel({1, -0.5}, {1}), {4.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 6, 1.0 / 12}},
        {"MA(1)", makeModel({1}, {1, 0.5}), {1.25, 0.5, 0, 0, 0}},
        {"alpha(0) divides", makeModel({2, -1}, {2}), {4.0 / 3, 2.0 / 3, 1.0 / 3}},
    };
    for (const auto& c : cases) {
        ArmaModel model = c.model;
        ASSERT_TRUE(computeAutocovariances(model, 10)) << c.name;
        for (std::size_t i = 0; i < c.gamma.size(); ++i) {
            EXPECT_NEAR(model.gamma[i], c.gamma[i], kTight) << c.name << " lag " << i;
        }
    }
}

// gamma(0) = s (1 + 2 phi theta + theta^2) / (1 - phi^2), gamma(1) = s (1 + phi theta)
// (phi + theta) / (1 - phi^2), gamma(k) = phi gamma(k - 1).
TEST(ComputeAutocovariances, ArmaOneOneMatchesClosedForm) {
    const struct {
        double phi, theta, s;
    } cases[] = {{0.5, 0.4, 1}, {-0.8, 0.3, 2.5}, {0.95, -0.9, 0.1}, {0.2, 1.5, 1}};
    for (const auto& c : cases) {
        ArmaModel model = makeModel({1, -c.phi}, {1, c.theta});
        model.varEpsilon = c.s;
        ASSERT_TRUE(computeAutocovariances(model, 20));
        double expected = c.s * (1 + c.phi * c.theta) * (c.phi + c.theta) / (1 - c.phi * c.phi);
        const double scale =
            c.s * (1 + 2 * c.phi * c.theta + c.theta * c.theta) / (1 - c.phi * c.phi);
        EXPECT_NEAR(model.gamma[0], scale, 1e-12 * scale) << c.phi << " " << c.theta;
        for (int k = 1; k <= 20; ++k) {
            EXPECT_NEAR(model.gamma[k], expected, 1e-12 * scale) << c.phi << " lag " << k;
            expected *= c.phi;
        }
    }
}

TEST(ComputeAutocovariances, FewerLagsThanOrderStillWritesWholeSystem) {
    ArmaModel model = makeModel({1}, {1, 0.5, 0.4, 0.3, 0.2, 0.1});
    model.gamma.fill(-7.0);
    ASSERT_TRUE(computeAutocovariances(model, 2));
    const double expected[] = {1.55,
                               0.5 + 0.2 + 0.12 + 0.06 + 0.02,
                               0.4 + 0.15 + 0.08 + 0.03,
                               0.3 + 0.1 + 0.04,
                               0.2 + 0.05,
                               0.1};
    for (int i = 0; i <= 5; ++i) EXPECT_NEAR(model.gamma[i], expected[i], kTight) << i;
    EXPECT_EQ(model.gamma[6], -7.0);
}

TEST(ComputeAutocovariances, SingularSystemFailsAndKeepsGamma) {
    const struct {
        const char* name;
        ArmaModel model;
    } cases[] = {
        {"unit root", makeModel({1, -1}, {1})},
        {"alpha(0) = 0", makeModel({0}, {1})},
    };
    for (const auto& c : cases) {
        ArmaModel model = c.model;
        model.gamma.fill(-7.0);
        EXPECT_FALSE(computeAutocovariances(model, 5)) << c.name;
        EXPECT_EQ(model.gamma[0], -7.0) << c.name;
    }
}

TEST(ComputeAutocorrelations, SmallestNeverAboveZero) {
    const struct { double alpha1, smallest; } cases[] = {{-0.5, 0.0}, {0.5, -0.5}};
    for (const auto& c : cases) {
        ArmaModel model = makeModel({1, c.alpha1}, {1});
        ASSERT_TRUE(computeAutocovariances(model, 10));
        EXPECT_NEAR(computeAutocorrelations(model, 10), c.smallest, kTight) << c.alpha1;
        EXPECT_EQ(model.autocorrelations[0], 1.0);
        EXPECT_NEAR(model.autocorrelations[2], 0.25, kTight);
        EXPECT_NEAR(model.autocorrelations[1], -c.alpha1, kTight);
    }
}

}  // namespace
}  // namespace kaldervine
