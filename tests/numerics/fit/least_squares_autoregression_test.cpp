// The profiled alpha by least squares on the nodes: the recursion's alpha where that holds, and
// Q of a sharp process's model where rounding breaks the recursion.
#include "numerics/fit/least_squares_autoregression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "numerics/fit/whittle_parametrisation.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

WhittleModel candidate(const ArmaModel& m) {
    return {m.alpha, m.mu, m.arOrder, m.maOrder};
}

// The sharpest AR(25) at rate 4 with c = 0.05, and the rule built around a model of its fit as
// ARMA(8, 8).
struct SharpRule {
    WhittleProcess process;
    std::unique_ptr<WhittleQuadrature> room = std::make_unique<WhittleQuadrature>();
    std::unique_ptr<WhittleNodes> nodes = std::make_unique<WhittleNodes>();
    bool built = false;
};

SharpRule sharpRuleAround(const ArmaModel& model) {
    SharpRule rule;
    describeWhittleProcess(testing::sharpestAutoregression(), 4, 0.05, rule.process);
    rule.built = buildWhittleNodes(rule.process, candidate(model), *rule.room, *rule.nodes);
    return rule;
}

TEST(LeastSquaresAutoregression, GivesTheRecursionsAlphaWhereItHolds) {
    // An ARMA(2, 1) (poles 0.9 at 30 degrees, zero -0.3) at rate 3 on its start rule, alpha of
    // order 4 for a mu of order 2, with and without contamination.
    for (const double c : {0.0, 0.2}) {
        WhittleProcess process;
        describeWhittleProcess(makeModel({1.0, -1.5588457, 0.81}, {1.0, 0.3}), 3, c, process);
        const auto room = std::make_unique<WhittleQuadrature>();
        const auto nodes = std::make_unique<WhittleNodes>();
        ASSERT_TRUE(buildWhittleNodes(process, candidate(makeModel({1.0}, {1.0})), *room, *nodes));
        const auto space = std::make_unique<WhittleProfileSpace>();
        WhittleModel recursion = candidate(makeModel({1.0, 0.0, 0.0, 0.0, 0.0}, {1.0, 0.4, -0.2}));
        profiledWhittleObjective(*nodes, nullptr, recursion, nullptr, *space);
        WhittleModel squares = recursion;
        ASSERT_TRUE(leastSquaresAutoregression(*nodes, *space, squares)) << c;
        for (int k = 0; k <= 4; ++k) EXPECT_NEAR(squares.alpha[k], recursion.alpha[k], 1e-11) << c;
    }
}

TEST(LeastSquaresAutoregression, GivesQWhereTheRecursionBreaksDown) {
    // The sharpest AR(25) at rate 4 with c = 0.05, fitted as ARMA(8, 8): a model of the fit,
    // zeros of mu 0.99 from the circle by peaks of height some 1e8, on the rule built around it.
    // Its profile's autocovariances are not positive definite to extended precision, and the
    // profiled Q was the largest double. Q of mu with the profiled alpha by
    // tools/whittle_contaminated_reference.py ("at": its own graded Gauss-Legendre panels in
    // extended precision, 2e-13 from panels twice as fine) is 0.062172948542706524, a little
    // below the model's own 0.062172987564775059 (its alpha profiled on another rule).
    const ArmaModel model = makeModel(
        {1, -5.918966222502867, 13.631662626381845, -13.419369168722246, -0.21215926475310076,
         13.57339228210799, -13.4301761081538, 5.7284464736182379, -0.95283061795903545},
        {1, -5.697582442075781, 12.527563708509527, -11.434397217567717, -1.3167546499783382,
         12.475678422238696, -11.446729840229665, 4.6231245673822894, -0.7309025376516104});
    const SharpRule rule = sharpRuleAround(model);
    ASSERT_TRUE(rule.built);
    std::array<double, 8> kappa{};
    ASSERT_TRUE(partialAutocorrelationsOf(8, model.mu, kappa.data()));
    const auto space = std::make_unique<WhittleProfileSpace>();
    WhittleModel profiled = candidate(model);
    const double q = profiledWhittleObjective(*rule.nodes, kappa.data(), profiled, nullptr, *space);
    EXPECT_NEAR(q, 0.062172948542706524, 1e-9);
}

TEST(LeastSquaresAutoregression, ReachesTheRulesMinimumOnAPolishRule) {
    // The sharpest AR(25) at rate 4 with c = 0.05, fitted as ARMA(8, 8): a model the polish
    // held, every pole and zero within 1e-3 of the circle, and the polish's rule rebuilt around
    // it (312 nodes). The profile's recursion meets a condition of 9e17 there: refined once, its
    // alpha lay 3.1e-6 above the model's own alpha by the fresh integral (0.0660264629 against
    // 0.0660262565), which is lower on the rule too. The least squares, refined, is no higher.
    const ArmaModel model = makeModel(
        {1, -4.9066238422674173, 9.6445697960077652, -9.423254175269955, 4.2710782292948917,
         0.0017296209004254806, -1.0284685626094563, 0.56266521502453815, -0.12169628038271253},
        {1, -4.6353255730957725, 8.6010565611138023, -7.9255444739413576, 3.340996204758754,
         0.12440374123315512, -0.83649370258094202, 0.40446978188774757, -0.073562195096518956});
    const SharpRule rule = sharpRuleAround(model);
    ASSERT_TRUE(rule.built);
    rule.nodes->compensated = true;
    const auto space = std::make_unique<WhittleProfileSpace>();
    WhittleModel profiled = candidate(model);
    profiledWhittleObjective(*rule.nodes, nullptr, profiled, nullptr, *space);
    const long double own = adaptiveWhittleObjective(rule.process, candidate(model), *rule.room);
    const long double reached = adaptiveWhittleObjective(rule.process, profiled, *rule.room);
    EXPECT_LE(reached, own * (1.0L + 1e-9L)) << static_cast<double>(reached);
}

}  // namespace
}  // namespace kaldervine
