// The i:w and r:w:d notation of every text the program writes.
#include "records/number_notation.h"

#include <gtest/gtest.h>

namespace kaldervine {
namespace {

TEST(NumberNotation, FixedPointIsRightAlignedAndWidened) {
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0.5, 8, 4, "  0.5000"},     {4.0 / 3.0, 6, 4, "1.3333"}, {-0.25, 8, 4, " -0.2500"},
        {1234.5, 6, 4, "1234.5000"}, {0.5, 5, 5, "0.50000"},      {1.0, 5, 2, " 1.00"},
        {-1e-17, 8, 4, "  0.0000"},  {-0.00004, 6, 4, "0.0000"},  {-0.00005001, 6, 4, "-0.0001"},
        {59.7297, 5, 2, "59.73"},    {128.0, 5, 2, "128.00"},     {0.0, 3, 2, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixedText(c.value, c.width, c.decimals), c.text) << c.value;
    }
}

// Four significant digits for small values, never more than 12 decimals, 0 as 0.0000.
TEST(NumberNotation, VariancesKeepFourSignificantDigits) {
    const struct {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {0.0, 6, "0.0000"},
        {-0.0, 6, "0.0000"},
        {4.0 / 3.0, 6, "1.3333"},
        {17206669410.8664, 6, "17206669410.8664"},
        {0.1, 6, "0.1000"},
        {0.09999996, 6, "0.1000"},  // rounds up to 4 significant digits
        {0.012345678, 6, "0.01235"},
        {0.0099996, 6, "0.01000"},  // the carry gives the fourth digit
        {0.0002, 6, "0.0002000"},
        {0.00019347, 8, "0.0001935"},
        {-0.0000123456, 6, "-0.00001235"},
        {0.001234, 12, "    0.001234"},
        {3.4e-11, 6, "0.000000000034"},  // 12 decimals at most
        {1e-13, 6, "0.000000000000"},
        {-1e-13, 6, "0.000000000000"},  // no minus sign on a rounded zero
        {-4.0e-10, 8, "-0.000000000400"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(varianceText(c.value, c.width), c.text) << c.value;
    }
}

TEST(NumberNotation, IntegersAreRightAlignedAndWidened) {
    EXPECT_EQ(integerText(7), "7");
    EXPECT_EQ(integerText(-12), "-12");
    EXPECT_EQ(integerText(125, 3), "125");
    EXPECT_EQ(integerText(4, 3), "  4");
    EXPECT_EQ(integerText(1000, 3), "1000");
}

}  // namespace
}  // namespace kaldervine
