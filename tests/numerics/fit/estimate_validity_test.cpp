// Stationarity and invertibility from the roots of an operator's auxiliary polynomial, with
// the roots on the unit circle (to the root finder's accuracy) counted as not inside.
#include "numerics/fit/estimate_validity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;
using testing::realVector;

struct OperatorCase {
    const char* what;
    RealVector c;
    std::int16_t n;
    bool inside;
};

TEST(EstimateValidity, EveryRootMustLieStrictlyInsideTheUnitCircle) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OperatorCase cases[] = {
        {"no roots", realVector({1.0}), 0, true},
        {"root 0.5", realVector({1.0, -0.5}), 1, true},
        {"root 2", realVector({1.0, -2.0}), 1, false},
        {"root 1, on the circle", realVector({1.0, -1.0}), 1, false},
        {"root -1, on the circle", realVector({1.0, 1.0}), 1, false},
        {"root -(1 - 1e-6), just inside", realVector({1.0, 1.0 - 1e-6}), 1, true},
        {"double root -1", realVector({1.0, 2.0, 1.0}), 2, false},
        {"pair 0.9 at 30 degrees", realVector({1.0, -1.5588457268119895, 0.81}), 2, true},
        {"typical estimate's poles", realVector({1.0, -1.8720, 0.9053}), 2, true},
        {"typical estimate's zero -3.67", realVector({1.0, 3.6694}), 1, false},
        {"pair of modulus 1.1", realVector({1.0, -1.1, 1.21}), 2, false},
        {"leading coefficient 0", realVector({0.0, 1.0}), 1, false},
        {"a coefficient not a number", realVector({1.0, nan}), 1, false},
    };
    for (const OperatorCase& c : cases) {
        EXPECT_EQ(operatorStationary(c.c, c.n), c.inside) << c.what;
        EXPECT_EQ(operatorInvertible(c.c, c.n), c.inside) << c.what;
    }
}

TEST(EstimateValidity, TheToleranceMarksTheCircle) {
    const struct {
        Complex root;
        bool inside;
    } cases[] = {
        {{0.0, 0.0}, true},
        {{1.0 - 2 * kUnitCircleTolerance, 0.0}, true},
        {{1.0 - kUnitCircleTolerance / 2, 0.0}, false},
        {{0.0, -1.0}, false},
        {{std::numeric_limits<double>::infinity(), 0.0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(strictlyInsideUnitCircle(c.root), c.inside) << c.root.re;
}

// The model's verdict looks at alpha(0..arOrder) only: a zero outside the circle leaves an
// estimate stationary.
TEST(EstimateValidity, AModelIsStationaryByItsAutoregressiveOperator) {
    EXPECT_TRUE(modelStationary(makeModel({1.0, -1.8720, 0.9053}, {1.0, 3.6694})));
    EXPECT_FALSE(modelStationary(makeModel({1.0, -2.0}, {1.0})));
    EXPECT_TRUE(modelStationary(makeModel({1.0}, {1.0, 3.0})));
}

}  // namespace
}  // namespace kaldervine
