// Test support: whether a top-level window of a given title is mapped on an X display, and
// where, as xwininfo reports it.
#pragma once

#include <string>

namespace kaldervine {

struct WindowPlace {
    int left = 0;  // absolute position of the window's inside on the root window, pixels
    int top = 0;
    int width = 0;
    int height = 0;
};

// True when a window named `title` is viewable on `display` (":n"); its place in `place`.
// False when there is none (yet) or xwininfo cannot run within 2 s.
bool windowViewable(const std::string& display, const std::string& title, WindowPlace& place);

}  // namespace kaldervine
