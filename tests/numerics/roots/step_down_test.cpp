// The step-down recursion on known rows: the unnormalised reduction of the Jury test and the
// monic step of the Levinson-Durbin recursion run backwards, in double and extended precision.
#include "numerics/roots/step_down.h"

#include <gtest/gtest.h>

#include <array>

namespace kaldervine {
namespace {

// c = (2, 1, 0.5): c(0) c(j) - c(2) c(2 - j) gives (4 - 0.25, 2 - 0.5, 0), by hand.
TEST(ReduceByOneDegree, TheReducedRowOfAQuadratic) {
    std::array<long double, 4> c{2.0L, 1.0L, 0.5L, 0.0L};
    reduceByOneDegree(c, 2);
    EXPECT_EQ(c[0], 3.75L);
    EXPECT_EQ(c[1], 1.5L);
    EXPECT_EQ(c[2], 0.0L);
    // Odd degree: the middle pair (1, 2) of (1, 0.25, -0.5, 0.125) is reduced in both places.
    std::array<double, 4> d{1.0, 0.25, -0.5, 0.125};
    reduceByOneDegree(d, 3);
    EXPECT_EQ(d[0], 1.0 - 0.125 * 0.125);
    EXPECT_EQ(d[1], 0.25 - 0.125 * -0.5);
    EXPECT_EQ(d[2], -0.5 - 0.125 * 0.25);
    EXPECT_EQ(d[3], 0.0);
}

// The AR(2) operator (1, -1.2, 0.5) has kappa(2) = 0.5 and, one step down, the operator
// (1, (-1.2 + 0.6) / 0.75) = (1, -0.8): kappa(1) = -0.8 (the Levinson-Durbin recursion by hand).
// Stepping down to order 0 leaves (1) and the product of the variance ratios
// (1 - 0.25)(1 - 0.64) = 0.27.
TEST(StepDown, TheOperatorsOfAnAr2) {
    std::array<double, 3> c{1.0, -1.2, 0.5};
    EXPECT_DOUBLE_EQ(stepDown(c, 2), 0.75);
    EXPECT_EQ(c[0], 1.0);
    EXPECT_DOUBLE_EQ(c[1], -0.8);
    EXPECT_EQ(c[2], 0.0);
    EXPECT_DOUBLE_EQ(stepDown(c, 1), 0.36);
    EXPECT_EQ(c[0], 1.0);
    EXPECT_EQ(c[1], 0.0);
    std::array<long double, 3> e{1.0L, -1.2L, 0.5L};
    const long double ratios = stepDown(e, 2) * stepDown(e, 1);
    EXPECT_NEAR(static_cast<double>(ratios), 0.27, 1e-15);
}

}  // namespace
}  // namespace kaldervine
