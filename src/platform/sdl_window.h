// The SDL side of the raster window: the video driver, the window titled "KALDERVINE", its
// painting of the framebuffer and its events. Only raster.cpp and tests include this header.
#pragma once

#include <cstdint>

#include "platform/raster.h"

namespace kaldervine {

// Starts a video driver unless one runs (the one SDL_VIDEODRIVER names, else "x11", then
// "wayland"; what the libraries write to standard error meanwhile is discarded) and opens the
// window, enlarged by the largest whole factor that fits the display's usable area. The
// driver, and its one connection to the display, stays until stopSdlVideo. On X the loss of
// the display is caught from then on (RasterWindow::displayLost), and so are protocol errors
// (the window destroyed by another client closes it, as the close button does). Returns 0 and
// sets `window.sdl`, or kRasterNoDisplay / kRasterWindowFailed with the driver stopped again.
int openSdlWindow(RasterWindow& window);
// Closes the window if it is still there; the video driver stays. `window.sdl` becomes null.
// Does nothing when `window.sdl` is null.
void closeSdlWindow(RasterWindow& window);
// Stops the video driver, closing the connection to the display (the end of the run).
void stopSdlVideo();
// Handles the pending events (the close button closes the window at once; expose and resize
// ask for a repaint) and paints the framebuffer when it is `dirty` or asked for. True when
// RETURN (or keypad Enter) or Escape was pressed in the window since the last call.
bool serveSdlWindow(RasterWindow& window);
// Whether the window is on the screen (opened and not closed by the user).
bool sdlWindowShown(const RasterWindow& window);
// The SDL id of the window, 0 when there is none: tests send it events.
std::uint32_t sdlWindowId(const RasterWindow& window);

}  // namespace kaldervine
