// The X display lost while a figure is on show: the server killed, or the program's connection
// killed with xkill. The program gives the terminal back, says so in one line and ends with
// status 1, instead of Xlib's own message and exit on a blue terminal. The real binary runs on
// a pseudo-terminal with its window on an Xvfb server of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/binary_run.h"
#include "support/child_process.h"
#include "support/leak_suppressions.h"
#include "support/x_window_info.h"
#include "support/xvfb_display.h"

namespace kaldervine {
namespace {

using testing::BinaryOptions;

// Choice 4 with the page dialog and white noise: the spectrum figure stays on show.
constexpr const char* kToTheSpectrumFigure = "\n4\nn\n6\n\nn\nn\n\n";
const std::string kLostEnding =
    "\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H"
    "    The graphics display was lost: the program ends.\r\n";
constexpr int kShowTimeoutMs = 5000;

// The leak suppressions of the sanitizer build for the binary, in a file removed at the end.
struct SuppressionFile {
    std::string path = "/tmp/kaldervine-lsan-loss-" + std::to_string(::getpid());
    SuppressionFile() { testing::writeLeakSuppressions(path); }
    ~SuppressionFile() { std::remove(path.c_str()); }
};

// The X id of the program's window ("0x..."), as xwininfo reports it; empty when there is none.
std::string windowId(const std::string& display) {
    std::vector<unsigned char> output;
    std::string error;
    if (!runCapturingOutput({"xwininfo", "-display", display, "-name", "KALDERVINE"}, 2000, output,
                            error)) {
        return {};
    }
    const std::string report(output.begin(), output.end());
    const std::size_t at = report.find("Window id: ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + 11;
    return report.substr(start, report.find(' ', start) - start);
}

bool waitForWindow(const std::string& display) {
    const long long deadline = monotonicMs() + kShowTimeoutMs;
    WindowPlace place;
    while (monotonicMs() < deadline) {
        if (windowViewable(display, "KALDERVINE", place)) return true;
    }
    return false;
}

// Runs the binary to the spectrum figure on `xvfb`; once its window is up, `loseDisplay` runs.
// SIGWINCH, which the program leaves to its default (ignored), is the runner's signal.
testing::BinaryRun runUntilLost(XvfbDisplay& xvfb, const std::function<void()>& loseDisplay,
                                bool& shown) {
    SuppressionFile suppressions;
    BinaryOptions options;
    options.terminal = true;
    options.signalAfterOutput = SIGWINCH;
    options.signalWhen = "Numerator Polar Roots";
    options.environment = {"DISPLAY=" + displayName(xvfb), "SDL_VIDEODRIVER=x11",
                           "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions.path};
    options.beforeSignal = [&] {
        shown = waitForWindow(displayName(xvfb));
        if (shown) loseDisplay();
    };
    options.timeoutSeconds = 20;
    return testing::runBinary(kToTheSpectrumFigure, options);
}

void expectEndedForTheLostDisplay(const testing::BinaryRun& run, const char* how) {
    EXPECT_EQ(run.exitStatus, 1) << how;
    EXPECT_TRUE(run.output.ends_with(kLostEnding)) << how << ":\n" << run.output;
    EXPECT_EQ(run.output.find("XIO"), std::string::npos) << how << ": Xlib's own message";
}

TEST(DisplayLoss, TheServerGoneGivesTheTerminalBackAndSaysSo) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, 800, 600, error)) GTEST_SKIP() << error;
    bool shown = false;
    auto run = runUntilLost(
        xvfb, [&] { stopXvfb(xvfb); }, shown);
    ASSERT_TRUE(shown) << "the figure's window was on the screen";
    expectEndedForTheLostDisplay(run, "server killed");
    stopXvfb(xvfb);
}

TEST(DisplayLoss, TheConnectionKilledWithXkillGivesTheTerminalBackAndSaysSo) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, 800, 600, error)) GTEST_SKIP() << error;
    bool shown = false;
    bool killed = false;
    auto run = runUntilLost(
        xvfb,
        [&] {
            const std::string id = windowId(displayName(xvfb));
            std::vector<unsigned char> output;
            std::string failure;
            killed = !id.empty() &&
                     runCapturingOutput({"xkill", "-display", displayName(xvfb), "-id", id}, 2000,
                                        output, failure);
        },
        shown);
    stopXvfb(xvfb);
    ASSERT_TRUE(shown) << "the figure's window was on the screen";
    if (!killed) GTEST_SKIP() << "xkill (x11-apps) could not run";
    expectEndedForTheLostDisplay(run, "xkill");
}

}  // namespace
}  // namespace kaldervine
