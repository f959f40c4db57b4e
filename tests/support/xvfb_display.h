// Test support: a virtual X server (Xvfb) of its own for a window test, on a display number
// that the server picks free and reports, stopped again at the end of the test.
#pragma once

#include <sys/types.h>

#include <string>

namespace kaldervine {

struct XvfbDisplay {
    pid_t pid = -1;
    int number = -1;  // the display :number
};

// Starts Xvfb with one screen of width x height pixels, depth 24, and waits (at most 10 s)
// until it reports its display number, which it does once it accepts clients. False with the
// reason in `error`, e.g. when Xvfb is not installed (scripts/setup-debian.sh installs it).
// With `resetting` the server resets whenever its last client leaves (as under xvfb-run),
// else it is started with -noreset.
bool startXvfb(XvfbDisplay& display, int width, int height, std::string& error,
               bool resetting = false);
// ":number", the value for DISPLAY.
std::string displayName(const XvfbDisplay& display);
// Stops the server (terminate, then kill after 2 s). Safe when not started.
void stopXvfb(XvfbDisplay& display);

}  // namespace kaldervine
