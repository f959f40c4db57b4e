// The display as it is met in use: a virtual server that resets whenever its last client
// leaves, a window destroyed by another client, no display at all (--no-window), and a
// standard input closed before the start.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "files/figure_checks.h"
#include "support/binary_run.h"
#include "support/child_process.h"
#include "support/typical_experiment.h"
#include "support/x_window_info.h"
#include "support/xvfb_display.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;
using testing::BinaryOptions;

// The intro, choice 4 with the page dialog (no PostScript) and white noise, up to its figure.
constexpr const char* kToTheFirstSpectrum = "\n4\nn\n6\n\nn\nn\n\n";
constexpr int kResetFigures = 300;

// Under xvfb-run without -noreset the server resets when the program's connection closes; a
// connection for each figure met that reset at some figure and ended the session. The program
// runs without the tests' leak suppressions: in the sanitizer build its own ignore libdbus. The
// program runs without the tests' leak suppressions: in the sanitizer build its own ignore libdbus.
TEST(DisplaySessions, AResettingServerNeverEndsASessionOfManyFigures) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, 800, 600, error, true)) GTEST_SKIP() << error;
    std::string input = kToTheFirstSpectrum;
    input += "\n";  // the first figure's RETURN
    for (int figure = 1; figure < kResetFigures; ++figure) input += "4\n\n";
    input += "7\n3\n";
    BinaryOptions options;
    options.environment = {"DISPLAY=" + displayName(xvfb), "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS"};
    options.separateError = true;
    options.timeoutSeconds = 90;
    const auto run = testing::runBinary(input, options);
    stopXvfb(xvfb);
    EXPECT_EQ(run.exitStatus, 0) << run.output.substr(
        run.output.size() > 2000 ? run.output.size() - 2000 : 0);
    EXPECT_EQ(run.output.find("FATAL"), std::string::npos);
    EXPECT_EQ(run.errorOutput, "") << "no leak report, no count of what was ignored";
}

// Destroys the program's window as another client would (Xlib loaded at run time, as the
// program's SDL does); false when that cannot be done here.
bool destroyWindowElsewhere(const std::string& display) {
    std::vector<unsigned char> output;
    std::string error;
    if (!runCapturingOutput({"xwininfo", "-display", display, "-name", "KALDERVINE"}, 2000, output,
                            error)) {
        return false;
    }
    const std::string report(output.begin(), output.end());
    const std::size_t at = report.find("Window id: ");
    if (at == std::string::npos) return false;
    const unsigned long id = std::stoul(report.substr(at + 11), nullptr, 16);
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW);
    if (xlib == nullptr) return false;
    auto open = reinterpret_cast<void* (*)(const char*)>(::dlsym(xlib, "XOpenDisplay"));
    auto destroy = reinterpret_cast<int (*)(void*, unsigned long)>(::dlsym(xlib, "XDestroyWindow"));
    auto close = reinterpret_cast<int (*)(void*)>(::dlsym(xlib, "XCloseDisplay"));
    void* connection = open != nullptr ? open(display.c_str()) : nullptr;
    const bool destroyed = connection != nullptr && destroy != nullptr && close != nullptr;
    if (destroyed) {
        destroy(connection, id);
        close(connection);  // flushes the request
    }
    return destroyed;
}

// The window destroyed under the figure: the program's later requests on it (closing it, at
// the latest) draw BadWindow, which once ended it with Xlib's message and a blue terminal.
// Now the figure counts as closed: Ctrl-C (SIGINT) then ends the run on its ordinary way out.
TEST(DisplaySessions, AWindowDestroyedByAnotherClientEndsOnlyThatFigure) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, 800, 600, error)) GTEST_SKIP() << error;
    bool destroyed = false;
    BinaryOptions options;
    options.terminal = true;
    options.signalAfterOutput = SIGINT;
    options.signalWhen = "Numerator Polar Roots";
    options.environment = {"DISPLAY=" + displayName(xvfb), "SDL_VIDEODRIVER=x11", "LSAN_OPTIONS"};
    options.beforeSignal = [&] {
        WindowPlace place;
        const long long deadline = monotonicMs() + 5000;
        while (monotonicMs() < deadline &&
               !windowViewable(displayName(xvfb), "KALDERVINE", place)) {
        }
        destroyed = destroyWindowElsewhere(displayName(xvfb));
    };
    options.timeoutSeconds = 20;
    const auto run = testing::runBinary(kToTheFirstSpectrum, options);
    stopXvfb(xvfb);
    if (!destroyed) GTEST_SKIP() << "the window could not be destroyed from outside";
    EXPECT_EQ(run.exitStatus, 128 + SIGINT) << run.output;
    EXPECT_EQ(run.output.find("X Error"), std::string::npos) << "Xlib's own message";
    EXPECT_TRUE(run.output.ends_with("\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H"))
        << "the terminal given back:\n"
        << run.output;
}

// The README's typical experiment typed into `kaldervine --no-window` without a display, and
// into the program with its figures on SDL's offscreen driver: the same console text but for
// the line of each figure that is not shown, and the same files.
TEST(DisplaySessions, NoWindowReplaysTheTypicalExperimentWithEveryFile) {
    testing::ScratchFolder scratch;
    const fs::path& folder = scratch.path;  // the same for both runs: the paths are shown
    std::string transcripts[2];
    std::map<std::string, std::string> files[2];
    for (int run = 0; run < 2; ++run) {
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        const testing::ExperimentScript script = testing::typicalExperiment(".");
        std::string input;
        for (const std::string& line : script.lines) input += line + "\n";
        BinaryOptions options;
        options.workingDirectory = folder.string();
        if (run == 0) {
            options.environment = {"SDL_VIDEODRIVER=offscreen"};
        } else {
            options.environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
            options.arguments = {"--no-window"};
        }
        const auto result = testing::runBinary(input, options);
        EXPECT_EQ(result.exitStatus, 0) << run;
        transcripts[run] = result.output;
        for (const std::string& file : script.files) {
            EXPECT_TRUE(fs::exists(folder / file)) << run << ": " << file;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            files[run][entry.path().filename()] = testing::readWholeFile(entry.path());
        }
    }
    // The window lines: where a figure is shown, and where it is not.
    const auto withoutLine = [](std::string& transcript, const std::string& line) {
        std::size_t lines = 0;
        for (std::size_t at = transcript.find(line); at != std::string::npos;
             at = transcript.find(line)) {
            transcript.erase(at, line.size());
            ++lines;
        }
        return lines;
    };
    const std::size_t figures = testing::typicalExperiment(".").figureReturns.size();
    EXPECT_EQ(withoutLine(transcripts[0],
                          "    The figure is shown in the graphics window: press "
                          "<RETURN> here to continue\n"),
              figures);
    EXPECT_EQ(withoutLine(transcripts[1], "    The figure is not shown: press <RETURN> to go on\n"),
              figures);
    EXPECT_EQ(transcripts[1], transcripts[0]);
    EXPECT_EQ(files[1], files[0]);
}

// `kaldervine <&-`: the signal pipe once took descriptor 0 and the program polled itself.
TEST(DisplaySessions, AStandardInputClosedAtTheStartEndsAsTheEndOfInput) {
    BinaryOptions options;
    options.closedInput = true;
    options.separateError = true;
    options.timeoutSeconds = 10;
    const auto run = testing::runBinary("", options);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_TRUE(run.errorOutput.starts_with("kaldervine: the input ended at \"<RETURN>\""))
        << run.errorOutput;
}

}  // namespace
}  // namespace kaldervine
