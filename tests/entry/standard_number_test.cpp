// The standard number reading of the entry forms: what it accepts, what it skips and discards,
// and how a text that is not a number is asked again.
#include "entry/standard_number.h"

#include <gtest/gtest.h>

#include "support/scripted_session.h"

namespace kaldervine {
namespace {

TEST(ParseStandardNumber, AcceptsSignPointAndExponentOnly) {
    const struct {
        const char* token;
        bool accepted;
        double value;
    } cases[] = {
        {"3", true, 3.0},        {"-0.5", true, -0.5},    {"+2.25", true, 2.25},
        {".5", true, 0.5},       {"5.", true, 5.0},       {"1e3", true, 1000.0},
        {"2.5E-2", true, 0.025}, {"-1e+2", true, -100.0}, {"1e-400", true, 0.0},
        {"", false, 0},          {"-", false, 0},         {".", false, 0},
        {"e5", false, 0},        {"1e", false, 0},        {"1e+", false, 0},
        {"1.2.3", false, 0},     {"--1", false, 0},       {"0x10", false, 0},
        {"nan", false, 0},       {"inf", false, 0},       {"-infinity", false, 0},
        {"1e999", false, 0},     {"-1e999", false, 0},    {"abc", false, 0},
        {"1,5", false, 0},       {"12a", false, 0},
    };
    for (const auto& c : cases) {
        double value = -7.0;
        EXPECT_EQ(parseStandardNumber(c.token, value), c.accepted) << c.token;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.token;
        } else {
            EXPECT_EQ(value, -7.0) << c.token;
        }
    }
}

TEST(ReadStandardNumber, SkipsBlankLinesAndDiscardsTheRestOfTheLine) {
    testing::ScriptedProgram p({"", "   ", "\t  -2.5e1  7 8", "4"});
    EXPECT_DOUBLE_EQ(readStandardNumber(p.console, "    Specify x"), -25.0);
    EXPECT_EQ(p.console.transcript, "    Specify x\n");
    EXPECT_DOUBLE_EQ(readStandardNumber(p.console), 4.0);
    EXPECT_EQ(p.console.transcript, "    Specify x\n");
}

TEST(ReadStandardNumber, TextThatIsNoNumberBeepsAndAsksTheSameQuestion) {
    testing::ScriptedProgram p({"abc 3", "nan", "1e999", "0.75"});
    EXPECT_DOUBLE_EQ(readStandardNumber(p.console, "    Specify  root[1].re"), 0.75);
    const std::string again = "[BEEP]    Type a number\n    Specify  root[1].re\n";
    EXPECT_EQ(p.console.transcript, "    Specify  root[1].re\n" + again + again + again);
}

}  // namespace
}  // namespace kaldervine
