// The raster graphics window: a 640 x 480 framebuffer of the 16 standard palette colours with
// the drawing operations the figures use, shown in an SDL window or kept headless for tests.
// Coordinates are pixels, (0, 0) the top-left corner, rows growing downward.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kaldervine {

constexpr int kRasterWidth = 640;
constexpr int kRasterHeight = 480;

// The standard 16-colour palette numbers.
enum PaletteColour : std::uint8_t {
    kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
    kLightGray = 7, kDarkGray = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
    kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15
};

enum class RasterBackend {
    Headless,  // the framebuffer only: tests and benchmarks
    Window,    // an SDL window on the user's display
};

struct SdlWindowState;  // owned by the SDL backend

struct RasterWindow {
    RasterBackend backend = RasterBackend::Headless;
    bool open = false;
    // Tests set it to make the next initialisation fail with this result code.
    int simulatedInitFailure = 0;

    std::array<std::uint8_t, kRasterWidth * kRasterHeight> pixels{};  // palette numbers, row major
    std::uint8_t background = kBlack;
    std::uint8_t colour = kWhite;
    int currentX = 0;
    int currentY = 0;
    int thickness = 1;  // 1 or 3 pixels
    bool dirty = false;  // drawn since the window was last painted

    SdlWindowState* sdl = nullptr;
};

// Opens the window (detecting the display) and returns the result code: 0 on success.
int initRaster(RasterWindow& window);
// Closes the window (if the user has not closed it already) and frees its resources.
void closeRaster(RasterWindow& window);
void setBackgroundColour(RasterWindow& window, int colour);
void setDrawingColour(RasterWindow& window, int colour);
// Fills the whole window with the background colour; the current position goes to (0, 0).
void clearRaster(RasterWindow& window);
int maxX(const RasterWindow& window);  // 639
int maxY(const RasterWindow& window);  // 479
void moveTo(RasterWindow& window, int x, int y);
// Line from the current position to (x, y), which becomes the current position.
void lineTo(RasterWindow& window, int x, int y);
void drawLine(RasterWindow& window, int x0, int y0, int x1, int y1);
void drawRectangle(RasterWindow& window, int x1, int y1, int x2, int y2);
void drawCircle(RasterWindow& window, int x, int y, int radius);
void setLineThickness(RasterWindow& window, int pixels);
// Width in pixels of a text in the default 8 x 8 font.
int textWidth(const RasterWindow& window, std::string_view text);
// Writes the text with its top-left corner at the current position, which then moves to the
// right of the text.
void outText(RasterWindow& window, std::string_view text);
// Paints the framebuffer into the window and handles its events (resize, close button).
// Installed as the console's idle handler while a figure is on show.
void serveRasterEvents(void* window);

}  // namespace kaldervine
