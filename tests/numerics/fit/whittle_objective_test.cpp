// The Whittle objective and its parametrisation: exact values from closed forms, the analytic
// gradient against central differences, and the partial autocorrelations' round trip.
#include "numerics/fit/whittle_objective.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "numerics/fit/whittle_parametrisation.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;
using testing::realVector;

WhittleModel candidate(std::initializer_list<double> alpha, std::initializer_list<double> mu) {
    const ArmaModel m = makeModel(alpha, mu);
    return {m.alpha, m.mu, m.arOrder, m.maOrder};
}

TEST(WhittleObjective, MatchesClosedFormsOfSharpAndContaminatedProcesses) {
    // AR(2) y + a1 y(-1) + a2 y(-2) = e at rate 1 has rho(1) = -a1 / (1 + a2), so the AR(1)
    // (1, -0.5) has Q = 1.25 - rho(1); white noise at rate 1 contaminated by c has g flat
    // at (1 + c) / (2 pi), and Q = (1 + c) times the variance of the ARMA(1, 1) with AR
    // operator mu = (1, -0.3) and MA operator alpha = (1, 0.5): (1 + 2 (0.3)(0.5) + 0.25) / 0.91.
    const double a1 = -2.0 * 0.9999 * std::cos(1.0);
    const double a2 = 0.9999 * 0.9999;
    const struct {
        const char* name;
        ArmaModel specified;
        double c;
        WhittleModel model;
        double q;
    } cases[] = {
        {"poles 0.9999 at 1 radian", makeModel({1.0, a1, a2}, {1.0}), 0.0,
         candidate({1.0, -0.5}, {1.0}), 1.25 - (-a1 / (1.0 + a2))},
        {"contaminated white noise", makeModel({1.0}, {1.0}), 0.3,
         candidate({1.0, 0.5}, {1.0, -0.3}), 1.3 * 1.55 / 0.91},
    };
    // One room for both, as a fit's workspace serves process after process: what it keeps of the
    // first (its node values, its density's integral) must not serve the second.
    const auto room = std::make_unique<WhittleQuadrature>();
    for (const auto& c : cases) {
        WhittleProcess process;
        describeWhittleProcess(c.specified, 1, c.c, process);
        const auto nodes = std::make_unique<WhittleNodes>();
        ASSERT_TRUE(buildWhittleNodes(process, candidate({1.0}, {1.0}), *room, *nodes)) << c.name;
        EXPECT_NEAR(whittleObjective(*nodes, c.model, nullptr, nullptr), c.q, 1e-10 * c.q)
            << c.name;
        EXPECT_NEAR(static_cast<double>(adaptiveWhittleObjective(process, c.model, *room)), c.q,
                    1e-10 * c.q)
            << c.name;
    }
}

// The rule adapted to the density alone of an ARMA(2, 1) (poles 0.9 at 30 degrees, zero -0.3)
// at rate 3 with contamination c; null where it cannot be built.
std::unique_ptr<WhittleNodes> startRuleOfArma21(double c) {
    const ArmaModel specified = makeModel({1.0, -1.5588457, 0.81}, {1.0, 0.3});
    WhittleProcess process;
    describeWhittleProcess(specified, 3, c, process);
    const auto room = std::make_unique<WhittleQuadrature>();
    auto nodes = std::make_unique<WhittleNodes>();
    if (!buildWhittleNodes(process, candidate({1.0}, {1.0}), *room, *nodes)) return nullptr;
    return nodes;
}

TEST(WhittleObjective, GradientAgreesWithCentralDifferences) {
    const auto owned = startRuleOfArma21(0.2);
    ASSERT_NE(owned, nullptr);
    const WhittleNodes& nodes = *owned;
    const WhittleModel model = candidate({1.0, -1.2, 0.5}, {1.0, 0.4, -0.2});
    RealVector alphaGradient{};
    RealVector muGradient{};
    whittleObjective(nodes, model, &alphaGradient, &muGradient);
    constexpr double step = 1e-6;
    for (int k = 1; k <= 4; ++k) {
        const bool onAlpha = k <= 2;
        const int i = onAlpha ? k : k - 2;
        WhittleModel up = model;
        WhittleModel down = model;
        (onAlpha ? up.alpha : up.mu)[i] += step;
        (onAlpha ? down.alpha : down.mu)[i] -= step;
        const double difference = (whittleObjective(nodes, up, nullptr, nullptr) -
                                   whittleObjective(nodes, down, nullptr, nullptr)) /
                                  (2.0 * step);
        EXPECT_NEAR((onAlpha ? alphaGradient : muGradient)[i], difference, 1e-7) << k;
    }
}

TEST(WhittleObjective, ProfiledObjectiveOfAContaminatedProcessAgreesWithItsModelAndDifferences) {
    // mu with a zero 1e-5 inside the circle, beyond the band of rate 3, where a contaminated fit
    // puts its zeros: the lattice's Q and its gradient in kappa against the ARMA solve's Q of
    // the model it fills in, and against central differences of its own Q.
    const auto nodes = startRuleOfArma21(0.05);
    ASSERT_NE(nodes, nullptr);
    const auto space = std::make_unique<WhittleProfileSpace>();
    const std::array<double, 3> kappa{0.3, -0.6, 0.99999};
    WhittleModel model = candidate({1.0, 0.0, 0.0}, {1.0, 0.0, 0.0, 0.0});
    std::array<double, 3> gradient{};
    const double q = profiledWhittleObjective(*nodes, kappa.data(), model, gradient.data(), *space);
    EXPECT_NEAR(whittleObjective(*nodes, model, nullptr, nullptr), q, 1e-10 * q);
    for (std::size_t i = 0; i < kappa.size(); ++i) {
        const double step = 1e-7 * (1.0 - std::fabs(kappa[i]) + 1e-3);
        std::array<double, 3> up = kappa;
        std::array<double, 3> down = kappa;
        up[i] += step;
        down[i] -= step;
        WhittleModel trial = model;
        const double above = profiledWhittleObjective(*nodes, up.data(), trial, nullptr, *space);
        const double below = profiledWhittleObjective(*nodes, down.data(), trial, nullptr, *space);
        EXPECT_NEAR(gradient[i], (above - below) / (2.0 * step), 1e-6 * std::fabs(gradient[i]))
            << i;
    }
}

TEST(WhittleObjective, OnAPolishRuleQOfTheModelItWasBuiltAroundIsItsIntegral) {
    // The sharpest AR(25) at rate 7 with c = 0.05, fitted as ARMA(8, 8): a model the polish met,
    // every pole and zero within 3e-3 of the circle, alpha and mu within 1e-16 of their
    // coefficients' sums at the nodes of the process's peaks. On the rule built around it, its Q
    // in double was 1.4e-5 below its integral. The reference is
    // tools/whittle_contaminated_reference.py ("at": its own graded Gauss-Legendre panels in
    // extended precision, 1e-9 from panels twice as fine).
    const WhittleModel model = candidate(
        {1, -7.8870926776323129, 27.221976972080242, -53.701811142711108, 66.227675433447558,
         -52.283883668308079, 25.803001489259838, -7.2782110822667807, 0.89834467613065472},
        {1, -7.7034422718780959, 25.942508657686982, -49.880253616818351, 59.8841902923497,
         -45.963913460083006, 22.023792711585877, -6.022294169350852, 0.71941185651700978});
    WhittleProcess process;
    describeWhittleProcess(testing::sharpestAutoregression(), 7, 0.05, process);
    const auto room = std::make_unique<WhittleQuadrature>();
    const auto nodes = std::make_unique<WhittleNodes>();
    ASSERT_TRUE(buildWhittleNodes(process, model, *room, *nodes));
    nodes->compensated = true;
    EXPECT_NEAR(whittleObjective(*nodes, model, nullptr, nullptr), 0.058487145066008918,
                2e-9 * 0.058487145066008918);
}

TEST(WhittleParametrisation, PartialAutocorrelationsAndCoefficientsMakeARoundTrip) {
    const double kappa[] = {0.8, -0.97, 0.5, 0.1, -0.4};
    RealVector c{};
    OperatorJacobian jacobian{};
    operatorFromPartialAutocorrelations(5, kappa, c, jacobian);
    double back[5] = {};
    ASSERT_TRUE(partialAutocorrelationsOf(5, c, back));
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(back[i], kappa[i], 1e-12) << i;
    // (1 + 0.5 z) has kappa(1) = 0.5; 1 - 2.5 z + z^2 has a root inside the circle.
    operatorFromPartialAutocorrelations(1, std::array<double, 1>{0.5}.data(), c, jacobian);
    EXPECT_NEAR(c[1], 0.5, 1e-15);
    EXPECT_FALSE(partialAutocorrelationsOf(2, realVector({1.0, -2.5, 1.0}), back));
}

TEST(WhittleParametrisation, AnAutoregressionAndItsAutocovariancesMakeARoundTrip) {
    // The AR(2) x(t) - 1.2 x(t-1) + 0.5 x(t-2) = e(t): rho(1) = 1.2 / 1.5 = 0.8, rho(2) =
    // 1.2 rho(1) - 0.5 = 0.46, rho(3) = 1.2 rho(2) - 0.5 rho(1) = 0.152; order 3 adds a zero.
    const std::array<long double, kMaxWhittleOrder + 1> r{1.0L, 0.8L, 0.46L, 0.152L};
    RealVector c{};
    long double bound = 0.0L;
    ASSERT_TRUE(predictionErrorOperator(3, r, c, &bound));
    EXPECT_NEAR(c[1], -1.2, 1e-15);
    // Its partial autocorrelations -0.8 and 0.5 bound the condition of the Toeplitz matrix of
    // r(0..2) by (1.8 / 0.2) (1.5 / 0.5) = 27.
    EXPECT_NEAR(static_cast<double>(bound), 27.0, 1e-12);
    EXPECT_NEAR(c[2], 0.5, 1e-15);
    EXPECT_NEAR(c[3], 0.0, 1e-15);
    // Its autocovariances with unit innovations: gamma(0) = (1 + a2) / ((1 - a2) ((1 + a2)^2 -
    // a1^2)) = 1.5 / (0.5 x 0.81), and the autocorrelations above; a root on the circle fails.
    ExtendedLags gamma{};
    ASSERT_TRUE(autoregressiveAutocovariances(2, realVector({1.0, -1.2, 0.5}), 3, gamma));
    EXPECT_NEAR(static_cast<double>(gamma[0]), 1.5 / 0.405, 1e-14);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(static_cast<double>(gamma[static_cast<std::size_t>(k)] / gamma[0]),
                    static_cast<double>(r[static_cast<std::size_t>(k)]), 1e-15)
            << k;
    EXPECT_FALSE(autoregressiveAutocovariances(1, realVector({1.0, -1.0}), 2, gamma));
    // A singular matrix: r(1) = r(0).
    EXPECT_FALSE(predictionErrorOperator(2, {1.0L, 1.0L, 1.0L}, c));
}

}  // namespace
}  // namespace kaldervine
