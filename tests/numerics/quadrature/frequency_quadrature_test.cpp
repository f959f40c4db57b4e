// The spectral integrals held to independent values: the variance of an AR(1) in closed form
// for pole moduli up to 0.9999, and the integrals of the likelihood fit computed by mpmath at
// 40 digits; each both as an integral to a tolerance and on the nodes of the fit's rule.
#include "numerics/quadrature/frequency_quadrature.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "numerics/quadrature/whittle_quadrature.h"
#include "numerics/roots/operator_gain.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

constexpr long double kValueAccuracy = 1e-12L;  // relative, of the adaptive value
constexpr long double kRuleAccuracy = 1e-11L;   // relative, of the fixed rule (in double)

// The fixed rule's integral of h of `shape` (its weights sum f to 1).
long double ruleIntegral(const WhittleNodes& nodes, const WhittleModel& shape) {
    long double sum = 0.0L;
    for (int j = 0; j < nodes.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        sum += nodes.weight[k] * squaredGainRatio(shape.alpha, shape.arOrder, shape.mu,
                                                  shape.maOrder, nodes.cosine[k], nodes.sine[k]);
    }
    return sum;
}

TEST(SpectralQuadrature, IntegratesTheAutoregressionOfOrderOneToItsClosedForm) {
    // Integral over 0..pi of 1 / |1 - phi e^iw|^2 dw = pi / (1 - phi^2) (gamma(0) of the AR(1)
    // is 1 / (1 - phi^2)), the references by mpmath at 40 digits
    // (tools/frequency_quadrature_reference.py) with phi as the 64-bit value.
    const struct {
        double phi;
        long double integral;
    } cases[] = {{0.9, 16.53469817678838894379967L},
                 {0.99, 157.8689775673261538788657L},
                 {0.999, 1571.58211785382213584977L},
                 {0.9999, 15708.74870538596538685411L}};
    for (const auto& c : cases) {
        const ArmaModel model = makeModel({1.0, -c.phi}, {1.0});
        const auto workspace = std::make_unique<QuadratureWorkspace<long double>>();
        SpectralFeatures features;
        addOperatorFeatures(model.alpha, model.arOrder, 1, features);
        buildPartition(features, workspace->partition);
        addRoundingLevel(workspace->partition, model.alpha, model.arOrder);
        ASSERT_TRUE(integrandResolved(workspace->partition)) << c.phi;
        const auto spectrum = [&](long double w) {
            return 1.0L / squaredGainAt(model.alpha, model.arOrder, std::cos(w), std::sin(w));
        };
        for (const bool fixedRule : {false, true}) {
            QuadratureAccuracy accuracy;
            (fixedRule ? accuracy.pieceTolerance : accuracy.totalTolerance) = 1e-13L;
            long double value = 0.0L;
            const bool converged =
                fixedRule ? adaptiveIntegral<15>(spectrum, accuracy, *workspace, value)
                          : adaptiveIntegral<31>(spectrum, accuracy, *workspace, value);
            EXPECT_TRUE(converged) << c.phi;
            EXPECT_NEAR(static_cast<double>(value / c.integral), 1.0, kValueAccuracy)
                << c.phi << (fixedRule ? " fixed rule" : " adaptive");
        }
    }
}

// A specified process, a rate, a candidate (a, m) and the integrals over 0..pi of
// f(u) h(u / r) for h = |a|^2 / |m|^2 and for h = 1.
struct RationalCase {
    const char* name;
    std::vector<double> alphaS, muS;
    std::int16_t rate;
    std::vector<double> a, m;
    long double shaped, flat;
};

ArmaModel modelOf(const std::vector<double>& alpha, const std::vector<double>& mu) {
    ArmaModel model;
    model.arOrder = static_cast<std::int16_t>(alpha.size() - 1);
    model.maOrder = static_cast<std::int16_t>(mu.size() - 1);
    for (std::size_t i = 0; i < alpha.size(); ++i) model.alpha[i] = alpha[i];
    for (std::size_t i = 0; i < mu.size(); ++i) model.mu[i] = mu[i];
    return model;
}

WhittleModel shapeOf(const RationalCase& c) {
    const ArmaModel m = modelOf(c.a, c.m);
    return {m.alpha, m.mu, m.arOrder, m.maOrder};
}

TEST(SpectralQuadrature, IntegratesTheLikelihoodFitsRationalIntegrands) {
    // References: tools/frequency_quadrature_reference.py, mpmath's tanh-sinh quadrature at 40
    // digits split and graded at the roots' arguments, the coefficients the 64-bit values here.
    const RationalCase cases[] = {
        {"AR(2) 0.999 at 30 degrees, rate 3",
         {1.0, -1.7303187567613085, 0.998001},
         {1.0},
         3,
         {1.0, -0.5},
         {1.0, 0.3},
         496.4109917744982409553988L,
         3146.299523184906266428383L},
        {"ARMA(1, 1) at rate 8, a zero of m at -0.95",
         {1.0, -0.9},
         {1.0, 0.5},
         8,
         {1.0, -1.2, 0.5},
         {1.0, 0.95},
         0.8382804608581558364017129L,
         35.54960108009503659631335L},
        {"AR(2) 0.9999 at 120 degrees, a double zero of m at 0.95",
         {1.0, 0.9998999999999996, 0.9998000100000001},
         {1.0},
         1,
         {1.0},
         {1.0, -1.9, 0.9025},
         2005.086661514276839897613L,
         10473.54640428748007236522L},
        {"AR(4) 0.99 at 10 and 0.9999 at 170 degrees, rate 5, MA zeros 0.999 at 90 degrees",
         {1.0, 0.0194991935096418, -1.860307320017183, -0.019302271154387984, 0.979903989801},
         {1.0, -1.2234221523482057e-16, 0.998001},
         5,
         {1.0, 0.4},
         {1.0, -0.6},
         339108.154515034510958566L,
         66969.81675910724719066353L},
    };
    for (const auto& c : cases) {
        WhittleProcess process;
        describeWhittleProcess(modelOf(c.alphaS, c.muS), c.rate, 0.0, process);
        const auto workspace = std::make_unique<WhittleQuadrature>();
        const WhittleModel shape = shapeOf(c);
        const long double value = adaptiveWhittleIntegral(process, shape, *workspace);
        EXPECT_NEAR(static_cast<double>(value / c.shaped), 1.0, kValueAccuracy) << c.name;
        // The fixed rule adapted to h: its weights sum f to 1, so it gives the ratio.
        const auto nodes = std::make_unique<WhittleNodes>();
        ASSERT_TRUE(buildWhittleNodes(process, shape, *workspace, *nodes)) << c.name;
        const long double ratio = ruleIntegral(*nodes, shape);
        EXPECT_NEAR(static_cast<double>(ratio / (c.shaped / c.flat)), 1.0, kRuleAccuracy) << c.name;
    }
}

// The rule compresses the nodes that resolve a sharp f into a few Gauss nodes of f on each
// piece, and still gives h what the adaptive integration gives it: for smooth candidates on
// the rule adapted to f alone, and for a sharp one on the rule rebuilt around it. An AR(25)
// with twelve pole pairs and a real pole at 0.9999 needs 4500 nodes to resolve.
TEST(WhittleRule, CompressesASharpDensityAndStillIntegratesCandidates) {
    const ArmaModel sharp = testing::sharpestAutoregression();
    // h = |alpha|^2 / |mu|^2 of each candidate (alpha, mu), and whether the rule is rebuilt
    // around it.
    const struct {
        const char* name;
        ArmaModel candidate;
        bool rebuilt;
        int most;  // nodes
    } cases[] = {
        {"white noise", testing::modelOfRootPairs({}, {}), false, 400},
        {"ARMA(4, 2) of roots 0.7 at and between the peaks",
         testing::modelOfRootPairs({{0.7, 7}, {0.7, 91}}, {{0.7, 56}}), false, 400},
        {"ARMA(0, 8) of zeros 0.99 at four peaks",
         testing::modelOfRootPairs({}, {{0.99, 7}, {0.99, 49}, {0.99, 91}, {0.99, 133}}), true,
         1500},
    };
    const auto workspace = std::make_unique<WhittleQuadrature>();
    const auto nodes = std::make_unique<WhittleNodes>();
    const WhittleModel flat{{1.0}, {1.0}, 0, 0};
    for (const std::int16_t rate : {std::int16_t{1}, std::int16_t{4}}) {
        WhittleProcess process;
        describeWhittleProcess(sharp, rate, 0.0, process);
        const long double whole = adaptiveWhittleIntegral(process, flat, *workspace);
        for (const auto& c : cases) {
            const WhittleModel shape{c.candidate.alpha, c.candidate.mu, c.candidate.arOrder,
                                     c.candidate.maOrder};
            ASSERT_TRUE(buildWhittleNodes(process, c.rebuilt ? shape : flat, *workspace, *nodes));
            EXPECT_LT(nodes->count, c.most) << c.name << " rate " << rate;
            const long double rule = ruleIntegral(*nodes, shape);
            const long double adaptive =
                adaptiveWhittleIntegral(process, shape, *workspace) / whole;
            EXPECT_NEAR(static_cast<double>(rule / adaptive), 1.0, kRuleAccuracy)
                << c.name << " rate " << rate;
        }
    }
}

bool sameRule(const WhittleNodes& a, const WhittleNodes& b) {
    const auto n = static_cast<std::size_t>(a.count) * sizeof(double);
    return a.count == b.count && std::memcmp(a.cosine.data(), b.cosine.data(), n) == 0 &&
           std::memcmp(a.sine.data(), b.sine.data(), n) == 0 &&
           std::memcmp(a.weight.data(), b.weight.data(), n) == 0;
}

// Where a sharp f's node values are kept, a rule is the one built from nothing, bit for bit:
// after rules around other shapes, after another process's (which empties the values kept), and
// once they are forgotten.
TEST(WhittleRule, KeptNodeValuesGiveTheRuleBuiltFromNothing) {
    WhittleProcess sharp;
    describeWhittleProcess(testing::sharpestAutoregression(), 4, 0.0, sharp);
    WhittleProcess peak;  // another: the same seen at another rate
    describeWhittleProcess(testing::sharpestAutoregression(), 1, 0.3, peak);
    ASSERT_TRUE(sharp.keepsNodeValues);
    ASSERT_TRUE(peak.keepsNodeValues);
    const ArmaModel zeros =
        testing::modelOfRootPairs({}, {{0.99, 7}, {0.99, 49}, {0.99, 91}, {0.99, 133}});
    const WhittleModel flat{{1.0}, {1.0}, 0, 0};
    const WhittleModel shape{zeros.alpha, zeros.mu, zeros.arOrder, zeros.maOrder};
    const struct {
        const WhittleProcess* process;
        const WhittleModel* shape;
        bool forget;  // the values kept forgotten first
    } builds[] = {{&sharp, &flat, false},  {&sharp, &shape, false}, {&peak, &flat, false},
                  {&sharp, &shape, false}, {&sharp, &shape, true},  {&sharp, &flat, false}};
    const auto used = std::make_unique<WhittleQuadrature>();
    const auto kept = std::make_unique<WhittleNodes>();
    const auto fresh = std::make_unique<WhittleNodes>();
    int step = 0;
    for (const auto& b : builds) {
        if (b.forget) forgetNodeValues(used->known);
        ASSERT_TRUE(buildWhittleNodes(*b.process, *b.shape, *used, *kept)) << step;
        const auto nothing = std::make_unique<WhittleQuadrature>();
        ASSERT_TRUE(buildWhittleNodes(*b.process, *b.shape, *nothing, *fresh)) << step;
        EXPECT_TRUE(sameRule(*kept, *fresh)) << "build " << step;
        ++step;
    }
}

}  // namespace
}  // namespace kaldervine
