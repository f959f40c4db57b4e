// The i:w and r:w:d notation of every text the program writes.
#include "shell/number_notation.h"

#include <gtest/gtest.h>

namespace kaldervine {
namespace {

// Pins down how fixedText and integerText pad a number with blanks on the left up to its width,
// and let it run past that width rather than cut it.
TEST(NumberNotation, FixedPointIsRightAlignedAndWidened) {
    // At four decimals -0.00004 rounds to zero and must lose its minus sign, while -0.00005001
    // rounds to -0.0001 and keeps it.
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {0.5, 8, 4, "  0.5000"},   {4.0 / 3.0, 6, 4, "1.3333"}, {-0.25, 8, 4, " -0.2500"},
        {1234.5, 6, 4, "1234.5000"}, {0.5, 5, 5, "0.50000"}, {1.0, 5, 2, " 1.00"},
        {-1e-17, 8, 4, "  0.0000"}, {-0.00004, 6, 4, "0.0000"}, {-0.00005001, 6, 4, "-0.0001"},
        {59.7297, 5, 2, "59.73"},  {128.0, 5, 2, "128.00"},  {0.0, 3, 2, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixedText(c.value, c.width, c.decimals), c.text) << c.value;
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
