// A terminal that takes no escape sequences (TERM=dumb, as in an editor's shell buffer, or no
// TERM at all) gets plain text: no colours, no clearing, no bell, on any way out.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/console.h"
#include "support/binary_run.h"

namespace kaldervine {
namespace {

using testing::BinaryOptions;

TEST(DumbTerminal, OnlyANamedTerminalOtherThanDumbTakesEscapes) {
    const struct {
        const char* term;
        bool escapes;
    } cases[] = {{nullptr, false}, {"", false},     {"dumb", false},
                 {"xterm", true},  {"linux", true}, {"screen-256color", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(termTakesEscapes(c.term), c.escapes) << (c.term == nullptr ? "(none)" : c.term);
    }
}

// The real binary on a pseudo-terminal: a whole session with a rejected entry (its beep), the
// end of input and an interrupt, each with TERM=dumb and without TERM.
TEST(DumbTerminal, TheBinaryWritesNoEscapeSequenceOnAnyWayOut) {
    const struct {
        const char* input;
        int signalNumber;
        int status;
    } runs[] = {{"\n9\n7\n3\n", 0, 0}, {"\n2\n", 0, 3}, {"\n", SIGINT, 128 + SIGINT}};
    // A name without "=" removes the variable (glibc's putenv).
    for (const char* term : {"TERM=dumb", "TERM"}) {
        for (const auto& r : runs) {
            BinaryOptions options;
            options.terminal = true;
            options.environment = {term};
            options.signalAfterOutput = r.signalNumber;
            options.signalWhen = "Select a number from 1 to 7 and press <RETURN>";
            auto run = testing::runBinary(r.input, options);
            const std::string where = std::string(term) + " typing " + r.input;
            EXPECT_EQ(run.exitStatus, r.status) << where;
            EXPECT_NE(run.output.find("KALDERVINE"), std::string::npos) << where;
            EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << where;
            EXPECT_EQ(run.output.find('\a'), std::string::npos) << where;
        }
    }
}

}  // namespace
}  // namespace kaldervine
