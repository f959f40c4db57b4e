// RETURN pressed in the figure window goes on as RETURN on the console does: the real binary
// under Xvfb, a key event sent to its window through Xlib (loaded at run time, as SDL does).
#include <dlfcn.h>
#include <gtest/gtest.h>
// After gtest, whose names (None, Status) Xlib's macros would replace.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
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

// Choice 4 with the page dialog and white noise: the spectrum figure waits for its RETURN.
constexpr const char* kToTheSpectrumFigure = "\n4\nn\n6\n\nn\nn\n\n";
constexpr const char* kMenuPrompt = "Select a number from 1 to 7 and press <RETURN>";
constexpr int kWaitMs = 5000;
constexpr unsigned long kReturnKeysym = 0xff0d;  // XK_Return

// The X id of the program's window, as xwininfo reports it; 0 when there is none.
unsigned long windowId(const std::string& display) {
    std::vector<unsigned char> output;
    std::string error;
    if (!runCapturingOutput({"xwininfo", "-display", display, "-name", "KALDERVINE"}, 2000, output,
                            error)) {
        return 0;
    }
    const std::string report(output.begin(), output.end());
    const std::size_t at = report.find("Window id: ");
    return at == std::string::npos ? 0 : std::stoul(report.substr(at + 11), nullptr, 16);
}

// A key press and release of RETURN sent to the window; false when Xlib cannot be reached.
bool sendReturn(const std::string& display, unsigned long window) {
    void* xlib = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (xlib == nullptr) return false;
    auto open = reinterpret_cast<Display* (*)(const char*)>(::dlsym(xlib, "XOpenDisplay"));
    auto keycode =
        reinterpret_cast<KeyCode (*)(Display*, KeySym)>(::dlsym(xlib, "XKeysymToKeycode"));
    auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(
        ::dlsym(xlib, "XSendEvent"));
    auto close = reinterpret_cast<int (*)(Display*)>(::dlsym(xlib, "XCloseDisplay"));
    Display* x = open != nullptr ? open(display.c_str()) : nullptr;
    bool sent = x != nullptr && keycode != nullptr && send != nullptr;
    for (int type : {KeyPress, KeyRelease}) {
        if (!sent) break;
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = x;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(x);
        event.xkey.same_screen = True;
        event.xkey.keycode = keycode(x, kReturnKeysym);
        sent = send(x, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event) != 0;
    }
    if (x != nullptr && close != nullptr) close(x);
    ::dlclose(xlib);
    return sent;
}

bool windowShown(const std::string& display) {
    WindowPlace place;
    return windowViewable(display, "KALDERVINE", place);
}

// Waits until the window is (or is no longer) on the screen.
bool waitForWindow(const std::string& display, bool shown) {
    const long long deadline = monotonicMs() + kWaitMs;
    while (monotonicMs() < deadline) {
        if (windowShown(display) == shown) return true;
    }
    return false;
}

TEST(WindowKeys, ReturnInTheFigureWindowClosesItAndTheProgramGoesOn) {
    XvfbDisplay xvfb;
    std::string error;
    if (!startXvfb(xvfb, 800, 600, error)) GTEST_SKIP() << error;
    const std::string display = displayName(xvfb);
    const std::string suppressions = "/tmp/kaldervine-lsan-keys-" + std::to_string(::getpid());
    testing::writeLeakSuppressions(suppressions);
    bool shown = false;
    bool sent = false;
    bool closed = false;
    BinaryOptions options;
    options.terminal = true;
    options.signalAfterOutput = SIGTERM;  // ends the run at the main menu it came back to
    options.signalWhen = "Numerator Polar Roots";
    // Not before the program is back at its menu: the window's closing comes first.
    options.signalAfterReaction = kMenuPrompt;
    options.environment = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                           "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions};
    options.beforeSignal = [&] {
        shown = waitForWindow(display, true);
        const unsigned long id = shown ? windowId(display) : 0;
        sent = id != 0 && sendReturn(display, id);
        closed = sent && waitForWindow(display, false);
    };
    auto run = testing::runBinary(kToTheSpectrumFigure, options);
    stopXvfb(xvfb);
    std::remove(suppressions.c_str());
    ASSERT_TRUE(shown) << "the figure's window was on the screen";
    ASSERT_TRUE(sent) << "Xlib could not send the key";
    EXPECT_TRUE(closed) << "RETURN in the window ended the wait and the window closed";
    const std::size_t figure = run.output.find("Numerator Polar Roots");
    ASSERT_NE(figure, std::string::npos);
    EXPECT_NE(run.output.find(kMenuPrompt, figure), std::string::npos) << "back at the menu";
    EXPECT_EQ(run.exitStatus, 128 + SIGTERM);
}

}  // namespace
}  // namespace kaldervine
