// The raster graphics window: a 640 x 480 framebuffer of the 16 standard palette colours with
// the drawing operations the figures use, shown in an SDL window or kept headless for tests.
// Coordinates are pixels, (0, 0) the top-left corner, rows growing downward.
//
// Pixel rules (exact, so that tests can name every pixel a figure sets):
// - Every operation writes palette numbers into `pixels`; a pixel outside 0..639 x 0..479 is
//   dropped silently, so figures may reach outside the window.
// - Colour arguments are palette numbers 0..15; any other int is taken modulo 16 (its low four
//   bits), so the framebuffer never holds a number outside the palette.
// - Drawing never moves the current position except `lineTo` and `outText` (and `clearRaster`,
//   which puts it at (0, 0)); every drawing operation sets `dirty`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kaldervine {

constexpr int kRasterWidth = 640;
constexpr int kRasterHeight = 480;
constexpr std::size_t kRasterPixels = std::size_t{kRasterWidth} * kRasterHeight;

// Offset of pixel (x, y) in the row-major pixels, for 0 <= x < kRasterWidth and
// 0 <= y < kRasterHeight.
constexpr std::size_t pixelOffset(int x, int y) {
    return static_cast<std::size_t>(y) * kRasterWidth + static_cast<std::size_t>(x);
}

// The standard 16-colour palette numbers.
enum PaletteColour : std::uint8_t {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGray = 7,
    kDarkGray = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15
};

enum class RasterBackend {
    Headless,  // the framebuffer only: tests and benchmarks
    Window,    // an SDL window on the user's display
};

// Result codes of initRaster other than 0.
constexpr int kRasterNoDisplay = -2;     // no display driver could be started (grNotDetected)
constexpr int kRasterWindowFailed = -3;  // a driver started but the window could not be made

struct SdlWindowState;  // owned by the SDL backend

// Runs when the connection to the display breaks while the window is up (the X server gone,
// the program's connection killed with xkill, an ssh tunnel dropped). The window has been
// forgotten by then (not open, no SDL state) and nothing may call the display again. Meant to
// end the program; when it returns, Xlib ends the process with status 1.
using DisplayLostHandler = void (*)(void* context);

struct RasterWindow {
    RasterBackend backend = RasterBackend::Headless;
    bool open = false;
    // Tests set it to make every initialisation fail with this result code, at once.
    int simulatedInitFailure = 0;
    // Tests set it to make the next attempts to open the window fail (counted down), as a
    // display that refuses connections for a while does.
    int failingAttempts = 0;

    std::array<std::uint8_t, kRasterPixels> pixels{};  // palette numbers, row major
    std::uint8_t background = kBlack;
    std::uint8_t colour = kWhite;
    int currentX = 0;
    int currentY = 0;
    int thickness = 1;   // 1 or 3 pixels
    bool dirty = false;  // drawn since the window was last painted

    SdlWindowState* sdl = nullptr;
    DisplayLostHandler displayLost = nullptr;
    void* displayLostContext = nullptr;
};

// Opens the window (detecting the display) and returns the result code: 0 on success, else
// `simulatedInitFailure`, kRasterNoDisplay or kRasterWindowFailed (then nothing is open). A
// window that fails to open is tried 5 times, 200 ms apart. A window already open is closed
// first. Either way the framebuffer starts afresh, so a figure can still be drawn into it
// without a window: all pixels 0 (black), background black, drawing colour white, current
// position (0, 0), thickness 1.
// The Window backend uses the SDL video driver named by the environment variable
// SDL_VIDEODRIVER when it is set, else the first of "x11" and "wayland" that starts (never
// SDL's offscreen fallback, so a missing display is reported). Nothing is printed.
int initRaster(RasterWindow& window);
// Closes the window (if the user has not closed it already) and frees its resources; the
// framebuffer keeps its pixels, the connection to the display stays for the next window.
// Safe to call twice or when nothing was opened.
void closeRaster(RasterWindow& window);
// closeRaster, then the connection to the display is closed too: the end of the run.
void releaseRaster(RasterWindow& window);
void setBackgroundColour(RasterWindow& window, int colour);
void setDrawingColour(RasterWindow& window, int colour);
// Fills the whole window with the background colour; the current position goes to (0, 0).
void clearRaster(RasterWindow& window);
int maxX(const RasterWindow& window);  // 639
int maxY(const RasterWindow& window);  // 479
void moveTo(RasterWindow& window, int x, int y);
// Line from the current position to (x, y), which becomes the current position.
void lineTo(RasterWindow& window, int x, int y);
// A line in the drawing colour; the current position stays. With dx = x1 - x0, dy = y1 - y0:
// - Thickness 1: the pixel nearest to the ideal line in every column (when |dx| >= |dy|, the
//   line is x-major) or every row (|dy| > |dx|, y-major), both end points included. An x-major
//   line is walked from its end with the smaller x: at column x0 + t (t = 0..|dx|) the row is
//   y0 + floor((2 dy t + |dx|) / (2 |dx|)), the exact half going to the larger row; y-major
//   likewise with the roles swapped. So the pixels do not depend on which end comes first, and
//   a single point (dx = dy = 0) sets its one pixel.
// - Thickness 3: each pixel of the thin line plus its two neighbours across the major axis:
//   (x, y - 1) and (x, y + 1) for an x-major line (a single point counts as x-major),
//   (x - 1, y) and (x + 1, y) for a y-major one. The ends are not extended.
void drawLine(RasterWindow& window, int x0, int y0, int x1, int y1);
// The four edges as lines of the current thickness: (x1, y1)-(x2, y1), (x2, y1)-(x2, y2),
// (x2, y2)-(x1, y2), (x1, y2)-(x1, y1). The corners may come in any order.
void drawRectangle(RasterWindow& window, int x1, int y1, int x2, int y2);
// The outline of a circle, always 1 pixel thick whatever the line thickness: the midpoint
// circle in all eight octants. For every u = 0, 1, ... while u <= v(u), with
// v(u) = round(sqrt(radius^2 - u^2)) (never an exact half), the eight pixels
// (x +- u, y +- v) and (x +- v, y +- u) are set. Radius 0 sets the centre; a negative radius
// sets nothing.
void drawCircle(RasterWindow& window, int x, int y, int radius);
// 3 selects thick lines; any other value 1.
void setLineThickness(RasterWindow& window, int pixels);
// Width in pixels of a text in the default 8 x 8 font: 8 per character.
int textWidth(const RasterWindow& window, std::string_view text);
// Writes the text with its top-left corner at the current position, which then moves to the
// right of the text (by textWidth). Character i occupies the 8 x 8 box whose top-left corner
// is (currentX + 8 i, currentY); the set bits of its glyph (glyphPixel, font8x8.h) get the
// drawing colour, the rest of the box keeps its pixels. Glyph column 7 is always clear, so
// neighbouring characters never touch; characters without a glyph (outside 32..126, other than
// kPiGlyph) leave their box empty.
void outText(RasterWindow& window, std::string_view text);
// Paints the framebuffer into the window and handles its events (resize, close button, keys).
// Installed as the console's idle handler while a figure is on show; true when RETURN or
// Escape was pressed in the window, which ends the console's wait as RETURN typed there does.
// The context is the RasterWindow; a headless, closed or null one is ignored (false).
bool serveRasterEvents(void* window);

// The palette number at (x, y), or -1 outside the framebuffer.
int getPixel(const RasterWindow& window, int x, int y);
// Sets one pixel to a palette number (clipped like every drawing operation).
void putPixel(RasterWindow& window, int x, int y, int colour);
// Whether a Window backend's window is on the screen: false when headless, after
// closeRaster, or once the user has closed it with the window manager's close button.
bool rasterWindowShown(const RasterWindow& window);

}  // namespace kaldervine
