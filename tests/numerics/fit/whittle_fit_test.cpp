// The likelihood (Whittle) fit against known answers: a process that is itself ARMA(p, q)
// at rate 1, white noise at rate 2 fitted as AR(1), the typical experiment's boundary
// minimum and a contaminated case with an interior minimum.
#include "numerics/fit/whittle_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <thread>

#include "numerics/fit/estimate_validity.h"
#include "numerics/fit/whittle_contaminated_table.h"
#include "numerics/fit/whittle_minimum_table.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

constexpr double kPi = std::numbers::pi;
constexpr double kFourDecimals = 5e-5;

// The typical experiment's AR(2): poles of modulus 0.9 at +-30 degrees.
ArmaModel typicalAr2() {
    return makeModel({1.0, -2.0 * 0.9 * std::cos(kPi / 6), 0.81}, {1.0});
}

double relative(double value, double reference) {
    return std::fabs(value - reference) / reference;
}

TEST(WhittleFit, AnArmaProcessAtRateOneComesBackWithItsOwnOrders) {
    // varEpsilon = 1 / gamma(0) of the process with unit innovations (the sampled process
    // has unit variance); gamma(0) by mpmath's quad at 30 digits, split at the peaks.
    const struct {
        const char* name;
        ArmaModel model;
        double varEpsilon;
    } cases[] = {
        {"ARMA(1, 1)", makeModel({1.0, -0.5}, {1.0, 0.4}), 1.0 / 2.08},
        {"AR(2) at 30 degrees, 0.9", typicalAr2(), 0.0888171270718232044},
        {"ARMA(2, 1), poles 0.99 at 60 degrees", makeModel({1.0, -0.99, 0.9801}, {1.0, 0.5}),
         0.0168882365279751813},
    };
    for (const auto& c : cases) {
        const WhittleEstimate e =
            fitWhittleModel(c.model, 1, 0.0, c.model.arOrder, c.model.maOrder);
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << c.name;
        for (int i = 0; i <= c.model.arOrder; ++i)
            EXPECT_NEAR(e.model.alpha[i], c.model.alpha[i], kFourDecimals)
                << c.name << " alpha " << i;
        for (int i = 0; i <= c.model.maOrder; ++i)
            EXPECT_NEAR(e.model.mu[i], c.model.mu[i], kFourDecimals) << c.name << " mu " << i;
        EXPECT_LT(relative(e.varEpsilon, c.varEpsilon), 1e-9) << c.name;
        EXPECT_FALSE(e.zeroOnUnitCircle) << c.name;
    }
}

// At rate 1 a process that the orders hold is the fit, its coefficients padded with zeros:
// the process's own autoregressive operator and, contaminated, the minimum-phase factor of
// |mu|^2 / m + c |alpha|^2 (degree 2 for these AR(2)s); Q its innovation variance by Szego's
// formula (mpmath, as in sampled_process_model_test.cpp). The search alone took 0.1 to 0.47 s
// on two threads for the first three, polishing candidates after the minimum was reached.
TEST(WhittleFit, AtRateOneAProcessTheOrdersHoldIsItsOwnFit) {
    const ArmaModel ar2 = testing::modelOfRootPairs({{0.5, 30}}, {});
    const struct {
        ArmaModel process;
        double contamination;
        std::int16_t p;
        std::int16_t q;
        std::int16_t factorOrder;
        double variance;
    } cases[] = {
        {ar2, 0.0, 7, 8, 0, 0.4875000000000000521438},
        {ar2, 0.3, 5, 8, 2, 0.9278874215523683554539},
        {ar2, 0.9, 8, 5, 2, 1.640413143489095824142},
        {testing::modelOfRootPairs({{0.9, 30}}, {{0.8, 120}}), 0.05, 4, 4, 2,
         0.1792554937237546056171},
        {testing::modelOfRootPairs({{0.999, 30}}, {}), 0.9, 2, 2, 2, 0.9600491298489590976652},
    };
    for (const auto& c : cases) {
        const std::string name =
            std::to_string(c.p) + " " + std::to_string(c.q) + " " + std::to_string(c.contamination);
        const WhittleEstimate e = fitWhittleModel(c.process, 1, c.contamination, c.p, c.q);
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << name;
        EXPECT_LT(relative(e.varEpsilon, c.variance), 1e-12) << name;
        for (int i = 0; i <= c.p; ++i)
            EXPECT_EQ(e.model.alpha[i], i <= c.process.arOrder ? c.process.alpha[i] : 0.0) << name;
        for (int j = c.factorOrder + 1; j <= c.q; ++j) EXPECT_EQ(e.model.mu[j], 0.0) << name;
        EXPECT_TRUE(operatorInvertible(e.model.mu, c.q)) << name;
        EXPECT_FALSE(e.zeroOnUnitCircle) << name;
    }
}

TEST(WhittleFit, AProcessWithAZeroOnOrNearTheCircleIsFittedAtRateOne) {
    // The process (1 - 0.5 B) x = (1 + theta B) e is itself an ARMA(1, 1); its minimum is
    // 1 / gamma(0) with unit innovations, gamma(0) = (1 + 2 (0.5) theta + theta^2) / 0.75. The
    // fit's zero goes onto the process's, on the circle or 1e-6 from it, inside the band.
    for (const double theta : {1.0, 0.999999, -1.0}) {
        const WhittleEstimate e =
            fitWhittleModel(makeModel({1.0, -0.5}, {1.0, theta}), 1, 0.0, 1, 1);
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << theta;
        const double gamma0 = (1.0 + theta + theta * theta) / 0.75;
        EXPECT_LT(relative(e.varEpsilon, 1.0 / gamma0), 1e-6) << theta;
        EXPECT_NEAR(e.model.mu[1], theta, 2e-6) << theta;
        EXPECT_TRUE(e.zeroOnUnitCircle) << theta;
    }
}

TEST(WhittleFit, ThePolishEndsOnAModelItsRuleWasBuiltAround) {
    // The AR(25) with poles at 0.9999, fitted as ARMA(2, 2) at rate 1: the polish took the
    // zeros of mu from near -1 to near +-1 and back on its successive rules, and its last run
    // ended where the rule it ran on was blind, with Q = 0.011 there and 1.34 in fact (the
    // fresh check, confirmed by mpmath at 40 digits): worse than white noise's 1.
    const WhittleEstimate e = fitWhittleModel(testing::sharpestAutoregression(), 1, 0.0, 2, 2);
    ASSERT_EQ(e.status, WhittleStatus::Fitted);
    EXPECT_LT(e.varEpsilon, 0.02);
    EXPECT_LT(e.quadratureDifference, 1e-6);
}

TEST(WhittleFit, AnArmaFitIsNoWorseThanTheAutoregressionOfItsOrder) {
    // The same AR(25) at rate 1. As ARMA(8, 8) every start's run on the start rule went into
    // that rule's blind spots, and the rules rebuilt around their minima gave 0.0168 and more,
    // above the AR(8) fit (mu = 1 with its profiled alpha, exact on its own rule). As
    // ARMA(3, 8), the polish from mu = 1 itself ran into a blind spot and ended at 0.136, where
    // its AR(3) fit has 0.0149.
    const struct {
        std::int16_t p;
        std::int16_t q;
    } cases[] = {{8, 8}, {3, 8}};
    const ArmaModel sharp = testing::sharpestAutoregression();
    for (const auto& c : cases) {
        const WhittleEstimate arma = fitWhittleModel(sharp, 1, 0.0, c.p, c.q);
        const WhittleEstimate autoregression = fitWhittleModel(sharp, 1, 0.0, c.p, 0);
        ASSERT_EQ(arma.status, WhittleStatus::Fitted) << c.p << " " << c.q;
        ASSERT_EQ(autoregression.status, WhittleStatus::Fitted) << c.p;
        EXPECT_LE(arma.varEpsilon, autoregression.varEpsilon * (1.0 + 1e-9)) << c.p << " " << c.q;
    }
}

TEST(WhittleFit, WhiteNoiseAtRateTwoFittedAsAnAutoregressionOfOrderOne) {
    // The sampled process is flat on |w| <= pi / 2 and empty beyond: rho(1) = (2 / pi)
    // sin(pi / 2) = 2 / pi, so alpha(1) = -2 / pi and Q = 1 - 4 / pi^2.
    const WhittleEstimate e = fitWhittleModel(makeModel({1.0}, {1.0}), 2, 0.0, 1, 0);
    ASSERT_EQ(e.status, WhittleStatus::Fitted);
    EXPECT_NEAR(e.model.alpha[1], -2.0 / kPi, 1e-9);
    EXPECT_LT(relative(e.varEpsilon, 1.0 - 4.0 / (kPi * kPi)), 1e-10);
}

// Reference: /usr/bin/python3 with numpy, Gauss-Legendre with 400 nodes on each of [0, pi/6]
// and [pi/6, pi]; for each mu(1) the best alpha solves its normal equations exactly (Q is
// quadratic in alpha), profiled over mu(1) on a grid of step 1e-4 in [-1, 1]; a full grid
// over the stationary triangle of alpha (step 0.025) and mu(1) (step 0.025) found nothing
// lower. The minimum is at the end mu(1) = 1: the zero at -1.
TEST(WhittleFit, TheTypicalExperimentApproachesAZeroAtMinusOne) {
    const WhittleEstimate e = fitWhittleModel(typicalAr2(), 3, 0.0, 2, 1);
    ASSERT_EQ(e.status, WhittleStatus::Fitted);
    EXPECT_LT(relative(e.varEpsilon, 7.244667757971834e-4), 1e-6);
    EXPECT_NEAR(e.model.alpha[1], -1.9231226, 1e-5);
    EXPECT_NEAR(e.model.alpha[2], 0.95621339, 1e-5);
    EXPECT_GT(e.model.mu[1], 1.0 - 1e-6);
    EXPECT_LT(e.model.mu[1], 1.0);
    EXPECT_TRUE(e.zeroOnUnitCircle);
    // Poles of modulus about 0.978 at about 10.5 degrees.
    const double modulus = std::sqrt(e.model.alpha[2]);
    EXPECT_NEAR(modulus, 0.978, 5e-4);
    EXPECT_NEAR(std::acos(-e.model.alpha[1] / (2.0 * modulus)) * 180.0 / kPi, 10.48, 0.01);
}

// Reference: as above with 800 nodes on each piece and a contamination of 0.1 (its part is
// 0.1 times the variance of the AR(1) with operator mu, exact), the profile over mu(1) on a
// grid of step 1e-4 in (-1, 1) and a golden-section refinement.
TEST(WhittleFit, AContaminatedCaseHasItsMinimumInside) {
    const WhittleEstimate e = fitWhittleModel(typicalAr2(), 3, 0.1, 2, 1);
    ASSERT_EQ(e.status, WhittleStatus::Fitted);
    EXPECT_LT(relative(e.varEpsilon, 0.205994418395838), 1e-9);
    EXPECT_NEAR(e.model.alpha[1], -0.56308225, 1e-6);
    EXPECT_NEAR(e.model.alpha[2], -0.3474869, 1e-6);
    EXPECT_NEAR(e.model.mu[1], 0.108384225, 1e-6);
    EXPECT_FALSE(e.zeroOnUnitCircle);
}

TEST(WhittleFit, WhiteNoiseOrdersGiveTheVarianceOfTheSampledProcess) {
    for (double c : {0.0, 0.25}) {
        const WhittleEstimate e = fitWhittleModel(typicalAr2(), 5, c, 0, 0);
        ASSERT_EQ(e.status, WhittleStatus::Fitted);
        EXPECT_NEAR(e.varEpsilon, 1.0 + c, 1e-12) << c;
    }
}

// Every order (p, q) in 0..8 of two processes (the typical AR(2), and the same poles with
// mu = (1, 0.5)) at every rate, against the reference minima of whittle_minimum_table.h, made
// by tools/whittle_minimum_reference.py (Python, not the program's code): alpha solved for
// each mu, mu a product of quadratic factors over the closed stability triangle searched by
// scipy's L-BFGS-B from white noise, the neighbouring orders' minima, zeros spread on the
// circle beyond the band and 40 random points, polished on Gauss-Legendre panels graded
// towards each candidate's roots with alpha solved at 32 digits, 128 cells searched again by
// differential evolution; every minimum checked by mpmath at 30 digits (to 1e-12 or better).
// The pure autoregressions are exact, by Levinson-Durbin at 40 digits
// (tools/whittle_minimum_table.py). Each minimum is Q of a real model, so the fit must not
// lie above it; and a fit below it would be a Q misjudged, or a minimum the reference missed.
class WhittleFitAtRate : public ::testing::TestWithParam<int> {};

TEST_P(WhittleFitAtRate, FindsTheMinimumOfEveryOrder) {
    const ArmaModel processes[] = {
        typicalAr2(), makeModel({1.0, -2.0 * 0.9 * std::cos(kPi / 6), 0.81}, {1.0, 0.5})};
    for (const auto& c : testing::kWhittleMinima) {
        if (c.rate != GetParam()) continue;
        const WhittleEstimate e = fitWhittleModel(processes[c.process], c.rate, 0.0, c.p, c.q);
        const std::string name = "process " + std::to_string(c.process) + " rate " +
                                 std::to_string(c.rate) + " (" + std::to_string(c.p) + ", " +
                                 std::to_string(c.q) + ")";
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << name;
        EXPECT_LT(relative(e.varEpsilon, c.minimum), 1e-6) << name << " Q " << e.varEpsilon;
        // Strictly inside as the program itself judges it, or its zero on the circle named; a
        // minimum with a zero on the circle is named.
        EXPECT_TRUE(operatorStationary(e.model.alpha, c.p)) << name;
        EXPECT_TRUE(operatorInvertible(e.model.mu, c.q) || e.zeroOnUnitCircle) << name;
        if (c.zeroOnCircle) {
            EXPECT_TRUE(e.zeroOnUnitCircle) << name;
        }
        EXPECT_LT(e.quadratureDifference, 1e-8) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRate, WhittleFitAtRate, ::testing::Range(1, 9));

// Contaminated processes at every rate, orders up to (8, 8) and fractions 0.05 to 0.9, an
// AR(8) at rate 1 as ARMA(4, 4) with c = 0.9 (whose basin the starts alone miss by 0.8 per
// cent, found by the hops), and ten fits of ARMA(6, 3) and (4, 4) whose basins three rounds
// of eight hops missed by 0.07 to 0.4 per cent (an AR(2) of modulus 0.5, the AR(8), the AR(8)
// with four zero pairs of modulus 0.7), and 24 fits of 22 other orders up to (8, 8), one
// to three at each rate, against the reference minima of whittle_contaminated_table.h, made by
// tools/whittle_contaminated_reference.py (Python, not the program's code: its own graded
// Gauss-Legendre panels in extended precision, alpha by its normal equations, mu over a box of
// quadratic factors searched by scipy's L-BFGS-B from many starts). Q is in units of gamma(0)
// of the uncontaminated sampled process; the fit must lie within 1e-6 of the minimum, and a
// fit further below would be a Q misjudged or a minimum the reference missed. Order (8, 8) has
// many basins within a few 1e-6 of each other (the reference hops between them from its best);
// it too is held to 1e-6.
constexpr double kContaminatedMinimum = 1e-6;
class ContaminatedWhittleFitAtRate : public ::testing::TestWithParam<int> {};

ArmaModel ar8WithZeroPairs() {
    return testing::modelOfRootPairs({{0.9, 20}, {0.92, 60}, {0.94, 100}, {0.95, 140}},
                                     {{0.7, 40}, {0.7, 80}, {0.7, 120}, {0.7, 160}});
}

// A model of (p - 1, q) is one of (p, q): the fit of the larger order is no higher. The AR(8)
// with zeros at rate 1 as ARMA(1, 6) ended at 0.22452, 1.2 % above its fit as ARMA(0, 6),
// while the ladder's cell (0, 6) took the minima of the cells below it alone. The bound is the
// minimum of tools/whittle_contaminated_reference.py's own search of that cell (cells
// 5:1:1:6:0, 0.22192842067842405) and Q of the fit's model by its "at" (1.3e-16 from panels
// twice as fine); the ARMA(0, 6) fit's model has 0.2219842586136028 there.
TEST(WhittleFit, IsNoHigherThanTheFitOfTheOrderBelow) {
    const WhittleEstimate below = fitWhittleModel(ar8WithZeroPairs(), 1, 0.0, 0, 6);
    const WhittleEstimate e = fitWhittleModel(ar8WithZeroPairs(), 1, 0.0, 1, 6);
    ASSERT_EQ(e.status, WhittleStatus::Fitted);
    EXPECT_LE(e.varEpsilon, below.varEpsilon);
    EXPECT_LE(e.varEpsilon, 0.22192842067842405 * (1.0 + 1e-9));
}

TEST_P(ContaminatedWhittleFitAtRate, FindsTheContaminatedMinimum) {
    const ArmaModel processes[] = {
        typicalAr2(),
        makeModel({1.0, -2.0 * 0.9 * std::cos(kPi / 6), 0.81}, {1.0, 0.5}),
        testing::modelOfRootPairs({{0.9, 20}, {0.92, 60}, {0.94, 100}, {0.95, 140}}, {}),
        testing::sharpestAutoregression(),  // no rows: its search in Python takes hours
        testing::modelOfRootPairs({{0.5, 30}}, {}),
        ar8WithZeroPairs()};
    for (const auto& c : testing::kContaminatedMinima) {
        if (c.rate != GetParam()) continue;
        const WhittleEstimate e =
            fitWhittleModel(processes[c.process], c.rate, c.contamination, c.p, c.q);
        const std::string name = "process " + std::to_string(c.process) + " rate " +
                                 std::to_string(c.rate) + " (" + std::to_string(c.p) + ", " +
                                 std::to_string(c.q) + ") c " + std::to_string(c.contamination);
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << name;
        EXPECT_NEAR(e.varEpsilon, c.minimum, kContaminatedMinimum) << name << " Q " << e.varEpsilon;
        EXPECT_TRUE(operatorStationary(e.model.alpha, c.p)) << name;
        EXPECT_TRUE(operatorInvertible(e.model.mu, c.q)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRate, ContaminatedWhittleFitAtRate, ::testing::Range(1, 9));

// That AR(8) with zeros at rate 8 as ARMA(6, 3) with c = 0.9: its minimum lies in a basin so
// narrow that the reference's own search ends 0.12 per cent above it (1.0934777564560276), and
// three rounds of eight hops missed it as well. The bound is Q of the fit's model in that basin
// by tools/whittle_contaminated_reference.py ("at": its own panels in extended precision, 2e-16
// from panels twice as fine), a local minimum of its own search too.
TEST(WhittleFit, ReachesTheNarrowBasinOfTheAr8WithZerosAtRate8) {
    const WhittleEstimate e = fitWhittleModel(ar8WithZeroPairs(), 8, 0.9, 6, 3);
    ASSERT_EQ(e.status, WhittleStatus::Fitted);
    EXPECT_LE(e.varEpsilon, 1.0921962877547255 + kContaminatedMinimum);
}

// The sharpest AR(25) as ARMA(8, 8), contaminated. At rate 4 with c = 0.05 its lower basins lie
// where the profile's autocovariances, rounded, are not positive definite, and the fit ended at
// 0.066026 while it refused them. At rate 8 with c = 0.3 the plain values at the nodes (wrong by
// 1e-4 where alpha and mu nearly vanish) misled the starts and hops, and the fit ended at
// 0.325999. At rate 1 with c = 0.9 the hops' minima, a few tenths of a per cent above the start
// rule on the first rules rebuilt around them, waited as if in its blind spot while a higher
// candidate took a whole chain of rules, and the fit ended at 0.95412. The bounds are Q of the
// fits' models by tools/whittle_contaminated_reference.py ("at", within 3e-11 of panels twice as
// fine).
TEST(WhittleFit, ReachesTheSharpestProcessesContaminatedBasins) {
    struct Case {
        std::int16_t rate;
        double contamination;
        double minimum;
    };
    const Case cases[] = {{4, 0.05, 0.062172713635643279},
                          {8, 0.3, 0.3183575085356577},
                          {1, 0.9, 0.94127733396809388}};
    for (const Case& c : cases) {
        const WhittleEstimate e =
            fitWhittleModel(testing::sharpestAutoregression(), c.rate, c.contamination, 8, 8);
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << c.rate;
        EXPECT_LE(e.varEpsilon, c.minimum + kContaminatedMinimum) << c.rate;
        EXPECT_TRUE(operatorStationary(e.model.alpha, 8)) << c.rate;
        EXPECT_TRUE(operatorInvertible(e.model.mu, 8)) << c.rate;
    }
}

// The sharpest AR(25) at rate 1, uncontaminated. Its minima have zeros of mu near the circle,
// near the cube's faces: a polishing run that went on to a zero on the circle (where its rule is
// blind and Q infinite in fact) was refused, and the fits as ARMA(4, 4) and ARMA(3, 8) ended at
// 0.00895 and 0.0149. And the starts that reach the lowest basins of ARMA(8, 8) and ARMA(6, 3) lie
// in the start rule's blind spot, their Q on the first rules rebuilt around them (0.0192 and
// 0.0168 for ARMA(8, 8)) above the others' polished minimum (0.00975): passed over, they left
// the fits at 0.00975 and 0.00715. The bounds are Q of the fits' models by
// tools/whittle_contaminated_reference.py ("at", within 2e-13 of panels twice as fine).
TEST(WhittleFit, ReachesTheSharpestProcessesUncontaminatedMinimaAtRateOne) {
    struct Case {
        std::int16_t p;
        std::int16_t q;
        double minimum;
    };
    const Case cases[] = {{4, 4, 0.0058443942955665375},
                          {3, 8, 0.0054782268656792333},
                          {8, 8, 0.0052300233920778141},
                          {6, 3, 0.0054580771834657916}};
    for (const Case& c : cases) {
        const WhittleEstimate e =
            fitWhittleModel(testing::sharpestAutoregression(), 1, 0.0, c.p, c.q);
        ASSERT_EQ(e.status, WhittleStatus::Fitted) << c.p << " " << c.q;
        EXPECT_LE(e.varEpsilon, c.minimum * (1.0 + 1e-6)) << c.p << " " << c.q;
    }
}

// A contamination of 1e-14 down to 1e-251 of the typical experiment at rate 3 tends to the
// uncontaminated fit: never below the uncontaminated reference minimum (whittle_minimum_table.h),
// rising with the fraction, and at 1e-251 the uncontaminated fit itself. The minima at rate 3
// of these orders all have a zero on the circle, which a contamination makes Q infinite.
TEST(WhittleFit, ATinyContaminationTendsToTheUncontaminatedFit) {
    const double fractions[] = {1e-251, 1e-100, 1e-20, 1e-18, 1e-17, 1e-16, 1e-14};
    const std::int16_t orders[][2] = {{0, 1}, {1, 1}, {2, 1}, {4, 4}};
    for (const auto& order : orders) {
        double minimum = 0.0;
        for (const auto& c : testing::kWhittleMinima) {
            if (c.process == 0 && c.rate == 3 && c.p == order[0] && c.q == order[1])
                minimum = c.minimum;
        }
        // Appended piece by piece: GCC 12 at -O3 takes "(" + std::string for an overlapping copy.
        std::string name = "(";
        name += std::to_string(order[0]);
        name += ", ";
        name += std::to_string(order[1]);
        name += ")";
        const WhittleEstimate clean = fitWhittleModel(typicalAr2(), 3, 0.0, order[0], order[1]);
        double previous = clean.varEpsilon;
        for (const double c : fractions) {
            const WhittleEstimate e = fitWhittleModel(typicalAr2(), 3, c, order[0], order[1]);
            ASSERT_EQ(e.status, WhittleStatus::Fitted) << name << " c " << c;
            EXPECT_GT(e.varEpsilon, minimum * (1.0 - 1e-6)) << name << " c " << c;
            EXPECT_GE(e.varEpsilon, previous * (1.0 - 1e-12)) << name << " c " << c;
            EXPECT_LT(e.varEpsilon - minimum, 1e-6) << name << " c " << c;
            if (c < 1e-99) {
                EXPECT_LT(relative(e.varEpsilon, clean.varEpsilon), 1e-12) << name;
            }
            previous = e.varEpsilon;
        }
    }
}

// The progress hook is called between the local runs, with the caller's data, and the fit
// with it gives what it gives without it.
TEST(WhittleFit, CallsItsProgressHookBetweenLocalRuns) {
    const auto room = std::make_unique<WhittleWorkspace>();
    int calls = 0;
    room->progress.report = [](void* user) { ++*static_cast<int*>(user); };
    room->progress.user = &calls;
    const WhittleEstimate e = fitWhittleModel(typicalAr2(), 3, 0.0, 2, 1, *room);
    EXPECT_GT(calls, 2);
    EXPECT_EQ(e.varEpsilon, fitWhittleModel(typicalAr2(), 3, 0.0, 2, 1).varEpsilon);
}

// Two different fits (orders, rates, contamination) run at once on two threads, each in a
// workspace of its own, give bit for bit what each gives alone: the fit keeps no state of its
// own. Under ThreadSanitizer (scripts/test.sh) a shared buffer would also show as a race.
bool sameBits(const WhittleEstimate& a, const WhittleEstimate& b) {
    const auto same = [](const RealVector& x, const RealVector& y) {
        return std::memcmp(x.data(), y.data(), sizeof(double) * x.size()) == 0;
    };
    return a.status == b.status && same(a.model.alpha, b.model.alpha) &&
           same(a.model.mu, b.model.mu) &&
           std::memcmp(&a.varEpsilon, &b.varEpsilon, sizeof(double)) == 0 &&
           std::memcmp(&a.quadratureDifference, &b.quadratureDifference, sizeof(double)) == 0 &&
           a.zeroOnUnitCircle == b.zeroOnUnitCircle;
}

TEST(WhittleFitConcurrent, TwoFitsOnTwoThreadsGiveTheirSingleThreadResults) {
    const ArmaModel first = typicalAr2();
    const ArmaModel second = makeModel({1.0, -0.9}, {1.0, 0.5});
    const auto fitFirst = [&](WhittleWorkspace& room) {
        return fitWhittleModel(first, 3, 0.1, 2, 1, room);
    };
    const auto fitSecond = [&](WhittleWorkspace& room) {
        return fitWhittleModel(second, 5, 0.0, 1, 2, room);
    };
    const auto roomA = std::make_unique<WhittleWorkspace>();
    const auto roomB = std::make_unique<WhittleWorkspace>();
    const WhittleEstimate aloneA = fitFirst(*roomA);
    const WhittleEstimate aloneB = fitSecond(*roomB);
    ASSERT_EQ(aloneA.status, WhittleStatus::Fitted);
    ASSERT_EQ(aloneB.status, WhittleStatus::Fitted);
    WhittleEstimate togetherA;
    WhittleEstimate togetherB;
    std::thread threadA([&] { togetherA = fitFirst(*roomA); });
    std::thread threadB([&] { togetherB = fitSecond(*roomB); });
    threadA.join();
    threadB.join();
    EXPECT_TRUE(sameBits(togetherA, aloneA));
    EXPECT_TRUE(sameBits(togetherB, aloneB));
}

// One fit on several threads (the ladder's antidiagonals, the starts and the fresh check's pieces
// shared among them) gives bit for bit what it gives on one, contaminated or not; under
// ThreadSanitizer a cell, start or piece written by two threads would show as a race.
TEST(WhittleFitConcurrent, OneFitOnSeveralThreadsGivesItsSingleThreadResult) {
    const ArmaModel process = makeModel({1.0, -0.9}, {1.0, 0.5});
    for (const double c : {0.0, 0.3}) {
        const auto alone = std::make_unique<WhittleWorkspace>();
        const WhittleEstimate one = fitWhittleModel(process, 4, c, 3, 3, *alone);
        ASSERT_EQ(one.status, WhittleStatus::Fitted) << c;
        for (const int threads : {2, 5}) {
            const auto shared = std::make_unique<WhittleWorkspace>();
            shared->threads = threads;
            EXPECT_TRUE(sameBits(fitWhittleModel(process, 4, c, 3, 3, *shared), one))
                << "c " << c << " on " << threads << " threads";
        }
    }
}

// The same fit in a fresh workspace, in one that served another fit first and on three threads:
// bit for bit the same. The hops' runs of the sharp AR(25) meet models with no profile, where the
// optimiser read a gradient left unwritten (whatever its heap held), and the estimate depended on
// the workspace's history and on the number of threads (0.061042 on one thread, 0.060617 on
// three).
TEST(WhittleFitConcurrent, AFitDependsOnItsArgumentsAlone) {
    const ArmaModel sharp = testing::sharpestAutoregression();
    const auto fresh = std::make_unique<WhittleWorkspace>();
    const WhittleEstimate one = fitWhittleModel(sharp, 8, 0.05, 8, 8, *fresh);
    ASSERT_EQ(one.status, WhittleStatus::Fitted);
    const auto used = std::make_unique<WhittleWorkspace>();
    fitWhittleModel(sharp, 8, 0.9, 8, 8, *used);
    EXPECT_TRUE(sameBits(fitWhittleModel(sharp, 8, 0.05, 8, 8, *used), one));
    const auto shared = std::make_unique<WhittleWorkspace>();
    shared->threads = 3;
    EXPECT_TRUE(sameBits(fitWhittleModel(sharp, 8, 0.05, 8, 8, *shared), one));
}

}  // namespace
}  // namespace kaldervine
