// Common roots of an estimate's operators, on operators whose factors are known by hand: exact
// common factors (simple, a conjugate pair, a double root on the circle), one within the
// accuracy of the coefficients, and near misses that are not.
#include "numerics/fit/common_factor.h"

#include <gtest/gtest.h>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

TEST(CommonRoots, CountsTheFactorsBothOperatorsShare) {
    const struct {
        const char* what;
        ArmaModel model;
        int count;
    } cases[] = {
        // (1 + L)(1 - 0.7 L) over 1 + L: the AR(1) 0.7 with the factor 1 + L.
        {"simple root at -1", makeModel({1.0, 0.3, -0.7}, {1.0, 1.0}), 1},
        // The same zero 1e-9 inside the circle: within 1e-7 of the coefficients.
        {"zero 1e-9 from the pole", makeModel({1.0, 0.3, -0.7}, {1.0, 1.0 - 1e-9}), 1},
        // A zero at -0.999 is 1e-3 from the pole: a backward error of 2.5e-4 in mu.
        {"zero 1e-3 from the pole", makeModel({1.0, 0.3, -0.7}, {1.0, 0.999}), 0},
        // The pair 0.6 +- 0.374i of 1 - 1.2 L + 0.5 L^2 on both sides.
        {"conjugate pair", makeModel({1.0, -1.2, 0.5}, {1.0, -1.2, 0.5}), 2},
        // (1 + L)^2 (1 - 0.5 L) = 1 + 1.5 L - 0.5 L^3 over (1 + L)^2.
        {"double root at -1", makeModel({1.0, 1.5, 0.0, -0.5}, {1.0, 2.0, 1.0}), 2},
        // The ARMA(2, 1) of the typical experiment's kind: poles at 0.9 e^{+-i pi/6}, zero -0.5.
        {"no common root", makeModel({1.0, -1.5588457, 0.81}, {1.0, 0.5}), 0},
        {"no moving-average part", makeModel({1.0, 0.3, -0.7}, {1.0}), 0},
        // Vanishing last coefficients put a root of each at the origin: lower degrees, no factor.
        {"roots at the origin", makeModel({1.0, -0.7, 0.0}, {1.0, 0.0}), 0},
        {"roots next to the origin", makeModel({1.0, -0.7, 1e-17}, {1.0, 1e-17}), 0},
        {"no autoregressive part", makeModel({1.0}, {1.0, 1.0}), 0},
    };
    for (const auto& c : cases) {
        const CommonRoots common = commonRoots(c.model);
        EXPECT_EQ(common.count, c.count) << c.what;
        int cancelled = 0;
        for (const bool z : common.zeroCancelled) cancelled += z ? 1 : 0;
        EXPECT_EQ(cancelled, c.count) << c.what;
    }
}

}  // namespace
}  // namespace kaldervine
