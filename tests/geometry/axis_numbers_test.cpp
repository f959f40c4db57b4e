// Tick steps and tick labels, as the figures show them.
#include "geometry/axis_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kaldervine {
namespace {

// Tables of inputs with known answers pin down the tick labels and tick steps. Labels keep four
// significant digits, which turns 0.30000000000000004 into 0.3, and change to a power of ten from
// 10000 upwards and for small values such as 0.00025.
TEST(FormatAxisNumber, KnownLabels) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {0.25, "0.25"},
        {0.1, "0.1"},
        {0.05, "0.05"},
        {0.30000000000000004, "0.3"},
        {0.9999999999999998, "1"},
        {1.25, "1.25"},
        {12.5, "12.5"},
        {3.14159, "3.142"},
        {0.123456, "0.1235"},
        {250, "250"},
        {1000, "1000"},
        {1234, "1234"},
        {12345, "1.234e+4"},
        {10000, "1.0e+4"},
        {25000, "2.5e+4"},
        {0.0005, "0.0005"},
        {0.00025, "2.5e-4"},
        {0.00001, "1.0e-5"},
        {-0.25, "-0.25"},
        {20, "20"},
        {5000, "5000"},
        {0.1 + 0.1 + 0.1, "0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatAxisNumber(c.x), c.text) << c.x;
}

TEST(FormatAxisNumber, ValuesThatAreNotFiniteStillGiveAText) {
    EXPECT_EQ(formatAxisNumber(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(formatAxisNumber(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(formatAxisNumber(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NiceTickStep, KnownSteps) {
    // Steps are 1, 2, 2.5 or 5 times a power of ten, and these ranges hold about 4 to 6 of them:
    // 11 / 2.5 is 4.4 and 0.28 / 0.05 is 5.6.
    const struct {
        double range, step;
    } cases[] = {
        {1.2, 0.25}, {1, 0.25}, {0.999, 0.2}, {0.19099, 0.05}, {0.28, 0.05}, {2, 0.5},
        {5, 1},      {11, 2.5}, {21, 5},      {51, 10},        {123, 25},
    };
    for (const auto& c : cases) EXPECT_NEAR(niceTickStep(c.range), c.step, 1e-12) << c.range;
}

TEST(NiceTickStep, RangesThatAreNotPositiveGiveAUsableStep) {
    for (double range : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
        // A step of zero would never advance along an axis. The comparison also fails for a NaN
        // step.
        EXPECT_GT(niceTickStep(range), 0.0) << range;
    }
}

}  // namespace
}  // namespace kaldervine
