// The scripted console: what is written, and when a noted line comes out.
#include "platform/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

namespace kaldervine {
namespace {

// A report noted just before a screen is cleared comes out on the next screen, once.
TEST(ConsoleNotice, ANotedLineIsWrittenAfterTheNextClearOnly) {
    Console console;
    console.scripted = true;
    noteAfterClear(console, "    Figure 1 written to /tmp/a.ps");
    writeLine(console, "before");
    clearConsole(console);
    writeLine(console, "menu");
    clearConsole(console);
    EXPECT_EQ(console.transcript,
              "before\n[CLEAR]\n    Figure 1 written to /tmp/a.ps\nmenu\n[CLEAR]\n");
    EXPECT_TRUE(console.pendingNotice.empty());
}

// A console on a pipe writes no bell, so it waits for none: a bad answer file of many lines
// is refused at once, line by line.
TEST(ConsoleBeep, NoWaitWithoutABell) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    Console console;
    console.outputFd = ends[1];
    console.terminal = false;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) soundBeep(console, 90);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    ::close(ends[0]);
    ::close(ends[1]);
}

// The prompt an answer is awaited at: the line being written, else the last one written that
// was not blank, else a prompt shown elsewhere (the graphics window's) while it is set.
TEST(ConsolePrompt, TheAwaitedPromptIsTheLastWordsWritten) {
    Console console;
    console.scripted = true;
    writeLine(console, "    What is the order?   ");
    writeLine(console);
    EXPECT_EQ(awaitedPrompt(console), "What is the order?");
    writeText(console, "    Name the File = ");
    EXPECT_EQ(awaitedPrompt(console), "Name the File =");
    console.promptElsewhere = "In the window";
    EXPECT_EQ(awaitedPrompt(console), "In the window");
}

}  // namespace
}  // namespace kaldervine
