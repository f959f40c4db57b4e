// The raster window's life (initialisation, closing, event service) and its framebuffer state:
// colours, the current position, single pixels and clearing.
#include "platform/raster.h"

#include <chrono>
#include <thread>

#include "platform/sdl_window.h"

namespace kaldervine {
namespace {

// A display that refuses a connection for a moment (a server resetting, a loaded machine) is
// tried again: 5 attempts 200 ms apart before the window is given up.
constexpr int kWindowAttempts = 5;
constexpr int kWindowRetryMs = 200;

// Keeps the low four bits, so 17 becomes 1 and -1 becomes 15. The colour setters and putPixel all
// pass through here.
std::uint8_t paletteNumber(int colour) {
    return static_cast<std::uint8_t>(colour & 0x0F);
}

bool insideRaster(int x, int y) {
    return x >= 0 && x < kRasterWidth && y >= 0 && y < kRasterHeight;
}

void startAfresh(RasterWindow& window) {
    window.pixels.fill(kBlack);
    window.background = kBlack;
    window.colour = kWhite;
    window.currentX = 0;
    window.currentY = 0;
    window.thickness = 1;
    window.dirty = true;
}

int attemptWindow(RasterWindow& window) {
    // Counted down before the backend is looked at, so a headless window fails too: with 2 set,
    // the third attempt succeeds.
    if (window.failingAttempts > 0) {
        --window.failingAttempts;
        return kRasterWindowFailed;
    }
    if (window.backend == RasterBackend::Window) return openSdlWindow(window);
    return 0;
}

}  // namespace

int initRaster(RasterWindow& window) {
    // Must come first: openSdlWindow puts a new state into window.sdl without freeing an old one.
    closeRaster(window);
    startAfresh(window);
    if (window.simulatedInitFailure != 0) return window.simulatedInitFailure;
    int code = attemptWindow(window);
    // The first attempt is made above, so at most four follow, and a Window backend that keeps
    // failing sleeps 4 x 200 = 800 ms in all. Any non-zero code is retried, kRasterNoDisplay
    // included.
    for (int attempt = 1; code != 0 && attempt < kWindowAttempts; ++attempt) {
        if (window.backend == RasterBackend::Window) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kWindowRetryMs));
        }
        code = attemptWindow(window);
    }
    if (code != 0) return code;
    window.open = true;
    return 0;
}

void closeRaster(RasterWindow& window) {
    closeSdlWindow(window);
    window.open = false;
}

void releaseRaster(RasterWindow& window) {
    // The window has to be destroyed while SDL still runs; stopSdlVideo then quits SDL as a whole.
    closeRaster(window);
    if (window.backend == RasterBackend::Window) stopSdlVideo();
}

bool serveRasterEvents(void* window) {
    // The null test comes before the dereference; a headless or closed window has no SDL state,
    // for which serveSdlWindow returns false.
    return window != nullptr && serveSdlWindow(*static_cast<RasterWindow*>(window));
}

bool rasterWindowShown(const RasterWindow& window) {
    return sdlWindowShown(window);
}

void setBackgroundColour(RasterWindow& window, int colour) {
    window.background = paletteNumber(colour);
}

void setDrawingColour(RasterWindow& window, int colour) {
    window.colour = paletteNumber(colour);
}

void clearRaster(RasterWindow& window) {
    window.pixels.fill(window.background);
    window.currentX = 0;
    window.currentY = 0;
    window.dirty = true;
}

int maxX(const RasterWindow&) {
    return kRasterWidth - 1;
}
int maxY(const RasterWindow&) {
    return kRasterHeight - 1;
}

void moveTo(RasterWindow& window, int x, int y) {
    // Not clipped: the position may lie outside the framebuffer, and putPixel drops what falls
    // there.
    window.currentX = x;
    window.currentY = y;
}

int getPixel(const RasterWindow& window, int x, int y) {
    if (!insideRaster(x, y)) return -1;
    return window.pixels[pixelOffset(x, y)];
}

void putPixel(RasterWindow& window, int x, int y, int colour) {
    // Set ahead of the bounds test, so even a dropped pixel makes the next serving repaint.
    window.dirty = true;
    if (!insideRaster(x, y)) return;
    window.pixels[pixelOffset(x, y)] = paletteNumber(colour);
}

}  // namespace kaldervine
