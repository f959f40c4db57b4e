// Ctrl-C and SIGTERM: while the console waits for a line the program ends on its ordinary way
// out (window closed, console given back, status 128 + signal); while it computes, or at a
// second signal, it ends at once with the terminal given back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/console.h"
#include "support/binary_run.h"
#include "support/child_process.h"
#include "support/leak_suppressions.h"
#include "support/xvfb_display.h"
#include "support/xwd_image.h"

namespace kaldervine {
namespace {

using testing::BinaryOptions;

// Choice 4 with the page dialog and white noise: the spectrum figure stays on show.
constexpr const char* kToTheSpectrumFigure = "\n4\nn\n6\n\nn\nn\n\n";
const std::string kGivenBack = "\x1b[37;40m\x1b[2J\x1b[H\x1b[0m\x1b[2J\x1b[H";

struct ChildResult {
    int status = -1;     // exit code, or 128 + the signal that killed it
    std::string output;  // what the child's console wrote
};

// Runs `body` in a child whose console writes to a pipe (as if to a terminal); the child
// writes one byte to `ready` when it is about to wait or compute, then the parent sends the
// signal after `delayMs`.
template <typename Body>
ChildResult runChild(int signalNumber, int delayMs, Body body) {
    int output[2];
    int ready[2];
    if (::pipe(output) != 0 || ::pipe(ready) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(output[0]);
        ::close(ready[0]);
        body(output[1], ready[1]);
        ::_exit(2);
    }
    ::close(output[1]);
    ::close(ready[1]);
    char byte = 0;
    ChildResult result;
    if (::read(ready[0], &byte, 1) == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(pid, signalNumber);
    }
    char buffer[256];
    for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;) {
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    ::close(output[0]);
    ::close(ready[0]);
    return result;
}

// A console that waits on an input nobody writes to, its output a pipe taken for a terminal.
void openWaitingConsole(Console& console, int outputFd, int inputFd) {
    console.inputFd = inputFd;
    console.outputFd = outputFd;
    console.terminal = true;
}

TEST(Interrupts, ASignalWhileALineIsAwaitedEndsTheProgramOnItsOrdinaryWay) {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        auto result = runChild(signalNumber, 100, [](int outputFd, int readyFd) {
            int input[2];
            if (::pipe(input) != 0) ::_exit(1);
            Console console;
            openWaitingConsole(console, outputFd, input[0]);
            // The ordinary way out: here it only reports the status it was given, less 100.
            console.terminate = [](Console&, int status) { ::_exit(status - 100); };
            if (!catchInterrupts(console)) ::_exit(1);
            char byte = 1;
            if (::write(readyFd, &byte, 1) != 1) ::_exit(1);
            readLine(console);
        });
        EXPECT_EQ(result.status, 28 + signalNumber) << signalNumber;
        EXPECT_EQ(result.output, "") << "the handler itself wrote nothing";
    }
}

TEST(Interrupts, ASignalWhileTheProgramComputesEndsItAtOnceWithTheTerminalGivenBack) {
    for (int signalNumber : {SIGINT, SIGTERM}) {
        auto result = runChild(signalNumber, 20, [](int outputFd, int readyFd) {
            Console console;
            openWaitingConsole(console, outputFd, -1);
            console.terminate = [](Console&, int) { ::_exit(1); };
            if (!catchInterrupts(console)) ::_exit(1);
            char byte = 1;
            if (::write(readyFd, &byte, 1) != 1) ::_exit(1);
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < end) {
            }
        });
        EXPECT_EQ(result.status, 128 + signalNumber);
        EXPECT_EQ(result.output, kGivenBack);
    }
}

TEST(Interrupts, ASecondSignalEndsTheProgramAtOnce) {
    auto result = runChild(SIGINT, 100, [](int outputFd, int readyFd) {
        int input[2];
        if (::pipe(input) != 0) ::_exit(1);
        Console console;
        openWaitingConsole(console, outputFd, input[0]);
        // The ordinary way out is slow to finish: a second signal comes meanwhile.
        console.terminate = [](Console&, int) {
            ::raise(SIGTERM);
            ::_exit(1);
        };
        if (!catchInterrupts(console)) ::_exit(1);
        char byte = 1;
        if (::write(readyFd, &byte, 1) != 1) ::_exit(1);
        readLine(console);
    });
    EXPECT_EQ(result.status, 128 + SIGTERM);
    EXPECT_EQ(result.output, kGivenBack);
}

// The real binary on a terminal: at a menu, in a dialogue and with a figure on show (SDL's
// offscreen driver), the console is given back and the status is 128 + the signal.
TEST(Interrupts, TheBinaryGivesTheTerminalBackWhereverTheSignalComes) {
    const struct {
        const char* input;
        const char* when;
    } places[] = {
        {"\n", "Select a number from 1 to 7 and press <RETURN>"},
        {"\n2\n", "Are there any poles Y/N?"},
        {"\n1\nn\n", "Specify the height"},
        {kToTheSpectrumFigure, "Numerator Polar Roots"},
    };
    for (const auto& place : places) {
        for (int signalNumber : {SIGINT, SIGTERM}) {
            BinaryOptions options;
            options.terminal = true;
            options.signalAfterOutput = signalNumber;
            options.signalWhen = place.when;
            options.environment = {"SDL_VIDEODRIVER=offscreen"};
            options.beforeSignal = [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            };
            auto run = testing::runBinary(place.input, options);
            EXPECT_EQ(run.exitStatus, 128 + signalNumber) << place.when;
            EXPECT_TRUE(run.output.ends_with(kGivenBack)) << place.when;
        }
    }
}

// The leak suppressions of the sanitizer build for the binary (the tests have their own),
// removed again when the tests end.
const std::string& suppressions() {
    static const std::string path = [] {
        std::string name = "/tmp/kaldervine-lsan-" + std::to_string(::getpid());
        testing::writeLeakSuppressions(name);
        return name;
    }();
    // Registered once the name is made, so the removal runs before the name is destroyed.
    static const bool removedAtExit = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)removedAtExit;
    return path;
}

bool showsFigureBlue(const std::string& display) {
    RgbImage screen;
    std::string error;
    if (!captureRootWindow(display, screen, error)) return false;
    int blue = 0;
    for (std::uint32_t pixel : screen.pixels) blue += pixel == 0x0000AA ? 1 : 0;
    return blue > 1000;
}

// On an X display: the figure's window is on the screen when the signal comes and gone after.
TEST(Interrupts, UnderXvfbTheFigureWindowIsGoneAfterASignal) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, 800, 600, error)) GTEST_SKIP() << error;
    const std::string display = displayName(xvfb);
    for (int signalNumber : {SIGINT, SIGTERM}) {
        BinaryOptions options;
        options.terminal = true;
        options.signalAfterOutput = signalNumber;
        options.signalWhen = "Numerator Polar Roots";
        // libdbus, which SDL's X11 driver opens, keeps its buffers to the end of the process:
        // a sanitizer build's leak report would change the exit status.
        options.environment = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                               "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions()};
        bool shown = false;
        options.beforeSignal = [&] {
            long long deadline = monotonicMs() + 5000;
            while (!shown && monotonicMs() < deadline) shown = showsFigureBlue(display);
        };
        auto run = testing::runBinary(kToTheSpectrumFigure, options);
        EXPECT_TRUE(shown) << "the figure was on the screen";
        EXPECT_EQ(run.exitStatus, 128 + signalNumber);
        EXPECT_TRUE(run.output.ends_with(kGivenBack));
        EXPECT_FALSE(showsFigureBlue(display)) << "the window is gone";
    }
    stopXvfb(xvfb);
    std::remove(suppressions().c_str());
}

}  // namespace
}  // namespace kaldervine
