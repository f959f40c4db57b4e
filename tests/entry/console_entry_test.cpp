// The entry routines as a user meets them: typed lines in, the exact messages out.
#include "entry/console_entry.h"

#include <gtest/gtest.h>

#include "entry/exact_decimal.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::openTestConsole;

struct Typed {
    Console console;
    explicit Typed(std::deque<std::string> lines) { openTestConsole(console, std::move(lines)); }
};

TEST(ReadIntegerInRange, AcceptsTheBoundsAndRejectsWithTheExactMessages) {
    const struct {
        std::deque<std::string> lines;
        int low, high, expected;
        const char* transcript;
    } cases[] = {
        {{"7"}, 1, 7, 7, ""},
        {{"1"}, 1, 7, 1, ""},
        {{"8", "3"}, 1, 7, 3, "[BEEP]    This integer exceeds 7! (Try again).\n"},
        {{"0", "3"}, 1, 7, 3, "[BEEP]    This integer is less than 1! (Try again).\n"},
        {{"x", "2"}, 1, 7, 2, "[BEEP]    Type an integer in the interval [1, 7] \n\n"},
        {{"1.5", "2"}, 1, 7, 2, "[BEEP]    Type an integer in the interval [1, 7] \n\n"},
        {{" 3", "2"}, 1, 7, 2, "[BEEP]    Type an integer in the interval [1, 7] \n\n"},
        {{"3 ", "2"}, 1, 7, 2, "[BEEP]    Type an integer in the interval [1, 7] \n\n"},
        {{"123456", "2"}, 1, 7, 2, "[BEEP]    Type an integer in the interval [1, 7] \n\n"},
        {{"", "", "5"}, 1, 7, 5, ""},
        {{"-"}, 0, 25, 0, ""},
        {{"-3", "4"}, 0, 25, 4, "[BEEP]    This integer is less than 0! (Try again).\n"},
        {{"99999", "4"}, 0, 25, 4, "[BEEP]    This integer exceeds 25! (Try again).\n"},
        {{"-9999", "4"}, 0, 25, 4, "[BEEP]    This integer is less than 0! (Try again).\n"},
        {{"007"}, 1, 7, 7, ""},
    };
    for (const auto& c : cases) {
        Typed typed(c.lines);
        std::int16_t value = readIntegerInRange(typed.console, static_cast<std::int16_t>(c.low),
                                                static_cast<std::int16_t>(c.high));
        EXPECT_EQ(value, c.expected) << c.lines.front();
        EXPECT_EQ(typed.console.transcript, c.transcript) << c.lines.front();
        EXPECT_TRUE(typed.console.typedLines.empty()) << c.lines.front();
    }
}

TEST(ReadIntegerInRange, EndOfInputEndsTheProgramWithTheDialogueStatus) {
    Typed typed({"9"});
    typed.console.endOfInputStatus = 3;
    try {
        readIntegerInRange(typed.console, 1, 7);
        FAIL() << "the routine returned without an acceptable answer";
    } catch (const testing::ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 3);
    }
    EXPECT_EQ(typed.console.transcript, "[BEEP]    This integer exceeds 7! (Try again).\n");
}

TEST(ReadReal, AcceptsPlainDecimalsOnly) {
    const struct {
        std::deque<std::string> lines;
        double expected;
        const char* transcript;
    } cases[] = {
        {{"  2.5  "}, 2.5, ""},
        {{"\t3.25\t"}, 3.25, ""},
        {{".5"}, 0.5, ""},
        {{"3."}, 3.0, ""},
        {{"."}, 0.0, ""},
        {{"-"}, 0.0, ""},
        {{"-."}, 0.0, ""},
        {{"-4"}, -4.0, ""},
        // The nearest double to the digits, however many.
        {{"0.1000000000000000055511151231257827"}, 0.1, ""},
        {{"2.5000000000000000000000000000001"}, 2.5, ""},
        {{"six", "6"}, 6.0, "[BEEP]    Type a number !\n"},
        {{"1e3", "6"}, 6.0, "[BEEP]    Type a number !\n"},
        {{"+6", "6"}, 6.0, "[BEEP]    Type a number !\n"},
        {{"1.2.3", "", "6"}, 6.0, "[BEEP]    Type a number !\n[BEEP]    Type a number !\n"},
        {{"--1", "6"}, 6.0, "[BEEP]    Type a number !\n"},
        {{"6,5", "6"}, 6.0, "[BEEP]    Type a number !\n"},
    };
    for (const auto& c : cases) {
        Typed typed(c.lines);
        EXPECT_EQ(readReal(typed.console), c.expected) << c.lines.front();
        EXPECT_EQ(typed.console.transcript, c.transcript) << c.lines.front();
    }
}

TEST(ReadRealInRange, BoundsAreInclusiveAndMessagesExact) {
    {
        Typed typed({"-1", "0"});
        EXPECT_EQ(readRealInRange(typed.console, 0.0, 1.0), 0.0);
        EXPECT_EQ(typed.console.transcript,
                  "[BEEP]    The number should be positive!\n    Input another number\n");
    }
    {
        Typed typed({"1.5", "1"});
        EXPECT_EQ(readRealInRange(typed.console, 0.0, 1.0), 1.0);
        EXPECT_EQ(typed.console.transcript,
                  "[BEEP]    This number is greater than the maximum value 1\n"
                  "    Input another number\n");
    }
    {
        Typed typed({"2", "3"});
        EXPECT_EQ(readRealInRange(typed.console, 2.5, 10.0), 3.0);
        EXPECT_EQ(typed.console.transcript,
                  "[BEEP]    This number is less than the minimum value 2.5\n"
                  "    Input another number\n");
    }
}

// Judged by the digits typed: a number just inside a bound is taken (as its nearest double,
// the bound itself), one just outside is refused though it rounds onto the bound.
TEST(ReadRealInRange, NumbersAreJudgedByTheirExactValue) {
    const struct {
        const char* typed;
        bool accepted;
    } cases[] = {
        {"0.99999999999999999999", true},   {"1.00000000000000000001", false},
        {"1.000000000000000000000", true},  {"0.00000000000000000001", true},
        {"-0.00000000000000000001", false}, {"-0", true},
    };
    for (const auto& c : cases) {
        Typed typed({c.typed, "0.5"});
        const double value = readRealInRange(typed.console, 0.0, 1.0);
        EXPECT_EQ(typed.console.transcript.empty(), c.accepted) << c.typed;
        EXPECT_EQ(value, c.accepted ? parseRealText(c.typed) : 0.5) << c.typed;
    }
}

TEST(ReadRealInRange, TheNumberIsComparedWithEveryDigitOfTheBound) {
    const struct {
        const char* text;
        double bound;
        int expected;
    } cases[] = {
        {"0.1", 0.1, -1},  // 0.1 has no double: the double 0.1 is 0.1000000000000000055511...
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1, 0},
        {"0.10000000000000000555111512312578270211815834045410156251", 0.1, 1},
        {"9.5", 9.5, 0},
        {"09.50", 9.5, 0},
        {"-3", -2.5, -1},
        {"-2", -2.5, 1},
        {"-0.0", 0.0, 0},
        {"100", 9.5, 1},
        {".", 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compareDecimalWithBound(c.text, c.bound), c.expected) << c.text;
}

// Only the first character counts; an answer that is neither says so before the question
// comes again (an empty line only brings the question back).
TEST(AskYesNo, OnlyTheFirstCharacterCounts) {
    constexpr const char* kQuestion = "    Are there any poles Y/N?\n";
    const struct {
        std::deque<std::string> lines;
        bool expected;
        const char* refusals;  // between the first question and the next
    } cases[] = {
        {{"y"}, true, nullptr},
        {{"Yes please"}, true, nullptr},
        {{"N"}, false, nullptr},
        {{"nope"}, false, nullptr},
        {{"", "y"}, true, ""},
        {{" y", "n"}, false, "[BEEP]    The answer must begin with Y or N.\n"},
        {{"maybe", "Y"}, true, "[BEEP]    The answer must begin with Y or N.\n"},
    };
    for (const auto& c : cases) {
        Typed typed(c.lines);
        EXPECT_EQ(askYesNo(typed.console, "    Are there any poles"), c.expected);
        std::string expected = kQuestion;
        if (c.refusals != nullptr) expected += std::string(c.refusals) + kQuestion;
        EXPECT_EQ(typed.console.transcript, expected) << c.lines.front();
    }
}

// Text typed at a RETURN is taken as the RETURN (answer files stay in step), with a word.
TEST(WaitForReturn, TextTypedBeforeTheReturnIsPassedOverWithAWord) {
    Typed typed({"", "4", ""});
    waitForReturn(typed.console);
    EXPECT_EQ(typed.console.transcript, "");
    waitForReturn(typed.console);
    EXPECT_EQ(typed.console.transcript,
              "[BEEP]    Only RETURN is read here: the text typed was passed over.\n");
    EXPECT_EQ(typed.console.typedLines.size(), 1u) << "the text was the RETURN";
}

TEST(ConsoleLines, LongLinesAreCutAndCarriageReturnsDropped) {
    Typed typed({std::string(300, 'a'), "abc\r"});
    EXPECT_EQ(readLine(typed.console), std::string(255, 'a'));
    EXPECT_EQ(readLine(typed.console), "abc");
}

TEST(IntegerText, FollowsTheFiveCharacterRule) {
    const struct {
        const char* text;
        bool accepted;
        int value;
    } cases[] = {
        {"0", true, 0},    {"-", true, 0}, {"-12", true, -12}, {"12345", true, 12345},
        {"123456", false}, {"1-2", false}, {"+1", false},      {"", false},
        {" 1", false},     {"1 ", false},  {"-0", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isIntegerText(c.text), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(parseIntegerText(c.text), c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace kaldervine
