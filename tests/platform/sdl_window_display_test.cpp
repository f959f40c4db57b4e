// The Window backend on a real X display: an Xvfb server of the test's own, the window painted
// through served events, and a screenshot of the root window compared pixel for pixel with the
// framebuffer (enlarged by the whole factor that fits, centred after a resize).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/raster.h"
#include "platform/raster_palette.h"
#include "platform/raster_placement.h"
#include "platform/sdl_window.h"
#include "support/child_process.h"
#include "support/environment_guard.h"
#include "support/xvfb_display.h"
#include "support/xwd_image.h"

namespace kaldervine {
namespace {

constexpr int kShowTimeoutMs = 5000;

std::uint32_t rgbOf(int colour) {
    const RgbColour c = paletteRgb(colour);
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

// Screen pixels of the window area (at the root's top-left corner, width x height) that
// differ from the framebuffer as the window should show it (enlarged or shrunk, centred).
int mismatches(const RgbImage& screen, const RasterWindow& window, int width, int height) {
    const RasterPlacement p = placeRaster(width, height);
    int wrong = 0;
    for (int y = 0; y < height && y < screen.height; ++y) {
        for (int x = 0; x < width && x < screen.width; ++x) {
            wrong += screen.at(x, y) != rgbOf(shownPixel(window, p, x, y)) ? 1 : 0;
        }
    }
    return wrong;
}

// Serves the window's events until the screenshot shows the framebuffer or the time is up;
// returns the mismatches of the last screenshot.
int serveUntilShown(const std::string& display, RasterWindow& window, int width, int height) {
    const long long deadline = monotonicMs() + kShowTimeoutMs;
    int wrong = width * height;
    while (wrong != 0 && monotonicMs() < deadline) {
        for (int i = 0; i < 5; ++i) {
            serveRasterEvents(&window);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        RgbImage screen;
        std::string error;
        if (!captureRootWindow(display, screen, error)) {
            ADD_FAILURE() << error;
            return wrong;
        }
        wrong = mismatches(screen, window, width, height);
    }
    return wrong;
}

void drawSample(RasterWindow& window) {
    setBackgroundColour(window, kBlue);
    clearRaster(window);
    setDrawingColour(window, kYellow);
    drawRectangle(window, 192, 133, 448, 307);
    drawCircle(window, 320, 220, 72);
    setDrawingColour(window, kLightRed);
    setLineThickness(window, 3);
    drawLine(window, 200, 300, 260, 150);
    setLineThickness(window, 1);
    setDrawingColour(window, kWhite);
    moveTo(window, 10, 10);
    outText(window, "KALDERVINE 0123456789 pi/4");
    for (int colour = 0; colour < 16; ++colour) {
        setDrawingColour(window, colour);
        drawLine(window, 20 * colour, 470, 20 * colour + 15, 479);
    }
}

class SdlWindowOnXvfb : public ::testing::Test {
  protected:
    void start(int width, int height) {
        std::string error;
        ASSERT_TRUE(startXvfb(xvfb, width, height, error)) << error;
        environment.set("DISPLAY", displayName(xvfb));
        environment.unset("WAYLAND_DISPLAY");
        environment.unset("SDL_VIDEODRIVER");
        window.backend = RasterBackend::Window;
    }
    void TearDown() override {
        closeRaster(window);
        stopXvfb(xvfb);
    }

    EnvironmentGuard environment;
    XvfbDisplay xvfb;
    RasterWindow window;
};

TEST_F(SdlWindowOnXvfb, ShowsTheFramebufferPixelForPixel) {
    ASSERT_NO_FATAL_FAILURE(start(640, 480));
    ASSERT_EQ(initRaster(window), 0);
    drawSample(window);
    EXPECT_EQ(serveUntilShown(displayName(xvfb), window, 640, 480), 0);

    // The user's close button is not needed: closing takes the window off the screen.
    closeRaster(window);
    RgbImage screen;
    std::string error;
    ASSERT_TRUE(captureRootWindow(displayName(xvfb), screen, error)) << error;
    EXPECT_NE(screen.at(320, 400), rgbOf(kBlue));
}

TEST_F(SdlWindowOnXvfb, EnlargesByTheWholeFactorThatFitsAndCentresAfterAResize) {
    ASSERT_NO_FATAL_FAILURE(start(1280, 960));
    ASSERT_EQ(initRaster(window), 0);
    drawSample(window);
    EXPECT_EQ(serveUntilShown(displayName(xvfb), window, 1280, 960), 0) << "factor 2";

    SDL_SetWindowSize(SDL_GetWindowFromID(sdlWindowId(window)), 1000, 700);
    EXPECT_EQ(serveUntilShown(displayName(xvfb), window, 1000, 700), 0) << "factor 1, centred";
}

// A window made smaller than 640 x 480 shows the whole figure shrunk to fit, not a cropped
// middle: the frame's corners and the bottom row of colour marks are on the screen.
TEST_F(SdlWindowOnXvfb, AWindowMadeSmallerShowsTheWholeFigureShrunk) {
    ASSERT_NO_FATAL_FAILURE(start(640, 480));
    ASSERT_EQ(initRaster(window), 0);
    drawSample(window);
    EXPECT_EQ(serveUntilShown(displayName(xvfb), window, 640, 480), 0);
    SDL_SetWindowSize(SDL_GetWindowFromID(sdlWindowId(window)), 400, 300);
    EXPECT_EQ(serveUntilShown(displayName(xvfb), window, 400, 300), 0) << "shrunk to 400 x 300";
    RgbImage screen;
    std::string error;
    ASSERT_TRUE(captureRootWindow(displayName(xvfb), screen, error)) << error;
    // The frame (192, 133)-(448, 307) at 400 / 640 of its size, the 1-pixel edges kept.
    EXPECT_EQ(screen.at(120, 100), rgbOf(kYellow)) << "left edge";
    EXPECT_EQ(screen.at(280, 100), rgbOf(kYellow)) << "right edge";
    EXPECT_EQ(screen.at(200, 83), rgbOf(kYellow)) << "top edge";
    EXPECT_EQ(screen.at(5, 297), rgbOf(kBlack)) << "the first colour mark, bottom left";
}

TEST_F(SdlWindowOnXvfb, OpensAfreshForEveryFigure) {
    ASSERT_NO_FATAL_FAILURE(start(640, 480));
    for (int figure = 0; figure < 3; ++figure) {
        ASSERT_EQ(initRaster(window), 0) << figure;
        drawSample(window);
        setDrawingColour(window, kGreen);
        moveTo(window, 300, 400);
        outText(window, std::to_string(figure));
        EXPECT_EQ(serveUntilShown(displayName(xvfb), window, 640, 480), 0) << figure;
        closeRaster(window);
    }
}

}  // namespace
}  // namespace kaldervine
