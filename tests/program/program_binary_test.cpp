// The built program through a pipe and on a terminal: the transcript, the exit status, and
// the terminal given back on every way out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/binary_run.h"

namespace kaldervine {
namespace {

using testing::BinaryOptions;
using testing::runBinary;

TEST(ProgramBinary, APipedSessionIsPlainText) {
    auto run = runBinary("\n7\n3\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.output.find('\a'), std::string::npos);
    EXPECT_NE(run.output.find("  KALDERVINE\n"), std::string::npos);
    EXPECT_TRUE(run.output.ends_with("                      Select a number and press RETURN\n"));
}

TEST(ProgramBinary, EndOfInputEndsTheProgramWithTheStatusOfWhereItHappened) {
    const struct {
        const char* input;
        int status;
    } cases[] = {
        {"", 3},
        {"\n", 0},
        {"\n7\n", 3},
        {"\n7\n2\n", 0},
        {"\n7", 3 /* a last line without its end is read */},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runBinary(c.input).exitStatus, c.status) << c.input;
    }
}

TEST(ProgramBinary, OnATerminalTheColoursAreSetAndGivenBack) {
    BinaryOptions options;
    options.terminal = true;
    auto run = runBinary("\n7\n3\n", options);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output.rfind("\x1b[37;44m", 0), 0u) << "the run starts blue";
    EXPECT_TRUE(run.output.ends_with("\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H"))
        << "black, cleared, then the terminal's own colours";
}

TEST(ProgramBinary, SignalsGiveTheTerminalBack) {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        BinaryOptions options;
        options.terminal = true;
        options.signalAfterOutput = signalNumber;
        options.signalWhen = "Select a number and press <RETURN>";
        auto run = runBinary("\n", options);
        EXPECT_EQ(run.exitStatus, 128 + signalNumber);
        EXPECT_TRUE(run.output.ends_with("\x1b[0m\x1b[2J\x1b[H")) << signalNumber;
    }
}

}  // namespace
}  // namespace kaldervine

namespace kaldervine {
namespace {

// Without any display the introduction says that the first figure will end the program and
// names --no-window; that figure cannot open its window, its RETURN is read, then the console
// is given back and the fatal line stays readable; exit status 1. What the libraries under SDL
// say about the missing display (libwayland's XDG_RUNTIME_DIR complaint) is not on the console.
TEST(ProgramBinary, WithoutADisplayTheFirstFigureEndsTheProgramWithStatusOne) {
    char runtimeFolder[] = "/tmp/kaldervine-no-display-XXXXXX";
    ASSERT_NE(::mkdtemp(runtimeFolder), nullptr);
    // A name without "=" removes the variable (glibc's putenv).
    const std::string runtimeSettings[] = {std::string("XDG_RUNTIME_DIR=") + runtimeFolder,
                                           "XDG_RUNTIME_DIR"};
    for (const std::string& runtime : runtimeSettings) {
        BinaryOptions options;
        options.terminal = true;
        options.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", runtime};
        auto run = runBinary("\n4\nn\n6\n\nn\nn\n\n\n", options);
        EXPECT_EQ(run.exitStatus, 1) << runtime;
        EXPECT_NE(run.output.find("the first figure will\r\n    end the program. Start it with "
                                  "--no-window to go on without figures."),
                  std::string::npos)
            << runtime;
        EXPECT_TRUE(
            run.output.ends_with("\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H"
                                 "    FATAL ERROR: graphics initialisation error\r\n"))
            << "black, cleared, the terminal's own colours, then the line: " << runtime;
        EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << runtime;
        EXPECT_EQ(run.output.find("error:"), std::string::npos) << runtime;
    }
    ::rmdir(runtimeFolder);
}

}  // namespace
}  // namespace kaldervine
