// The scripted console: what is written, and when a noted line comes out.
#include "platform/console.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kaldervine
