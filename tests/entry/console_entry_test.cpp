// The entry routines as a user meets them: typed lines in, the exact messages out.
#include "entry/console_entry.h"

#include <gtest/gtest.h>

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
        {{"six", "6"}, 6.0, "[BEEP]Type a number ! "},
        {{"1e3", "6"}, 6.0, "[BEEP]Type a number ! "},
        {{"+6", "6"}, 6.0, "[BEEP]Type a number ! "},
        {{"1.2.3", "", "6"}, 6.0, "[BEEP]Type a number ! [BEEP]Type a number ! "},
        {{"--1", "6"}, 6.0, "[BEEP]Type a number ! "},
        {{"6,5", "6"}, 6.0, "[BEEP]Type a number ! "},
    };
    for (const auto& c : cases) {
        Typed typed(c.lines);
        EXPECT_DOUBLE_EQ(readReal(typed.console), c.expected) << c.lines.front();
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
                  "[BEEP]    This number is greater that the maximum value  1.00\n"
                  "    Input another number\n");
    }
    {
        Typed typed({"2", "3"});
        EXPECT_EQ(readRealInRange(typed.console, 2.5, 10.0), 3.0);
        EXPECT_EQ(typed.console.transcript,
                  "[BEEP]    This number is less that the minimum value  2.50\n"
                  "    Input another number\n");
    }
}

TEST(AskYesNo, OnlyTheFirstCharacterCounts) {
    const struct {
        std::deque<std::string> lines;
        bool expected;
        int questions;
    } cases[] = {
        {{"y"}, true, 1},           {{"Yes please"}, true, 1}, {{"N"}, false, 1},
        {{"nope"}, false, 1},       {{"", "y"}, true, 2},      {{" y", "n"}, false, 2},
        {{"x", "q", "Y"}, true, 3},
    };
    for (const auto& c : cases) {
        Typed typed(c.lines);
        EXPECT_EQ(askYesNo(typed.console, "    Are there any poles"), c.expected);
        std::string expected;
        for (int i = 0; i < c.questions; ++i) expected += "    Are there any poles Y/N?\n";
        EXPECT_EQ(typed.console.transcript, expected) << c.lines.front();
    }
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
