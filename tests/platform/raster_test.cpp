// The raster window's framebuffer state: initialisation and its result code, closing, colours,
// clearing, the largest coordinates and single pixels.
#include "platform/raster.h"

#include <gtest/gtest.h>

#include "support/raster_pixels.h"

namespace kaldervine {
namespace {

// Each piece of state is first moved off its starting value, so the checks show that initRaster
// resets it and not merely that a new window begins that way.
TEST(InitRaster, HeadlessStartsAfresh) {
    RasterWindow window;
    setBackgroundColour(window, kBlue);
    setDrawingColour(window, kRed);
    setLineThickness(window, 3);
    moveTo(window, 7, 9);
    putPixel(window, 1, 1, kRed);
    window.dirty = false;
    ASSERT_EQ(initRaster(window), 0);
    EXPECT_TRUE(window.open);
    EXPECT_EQ(pixelsOfColour(window, kBlack).size(), std::size_t{640 * 480});
    EXPECT_EQ(window.background, kBlack);
    EXPECT_EQ(window.colour, kWhite);
    EXPECT_EQ(window.thickness, 1);
    EXPECT_EQ(window.currentX, 0);
    EXPECT_EQ(window.currentY, 0);
    EXPECT_TRUE(window.dirty);
    EXPECT_FALSE(rasterWindowShown(window));
}

TEST(InitRaster, SimulatedFailureIsReturnedAndNothingOpens) {
    RasterWindow window;
    window.simulatedInitFailure = -3;
    EXPECT_EQ(initRaster(window), -3);
    EXPECT_FALSE(window.open);
    // A failed start must leave the window usable: once the simulated code is back to 0, the same
    // window opens.
    window.simulatedInitFailure = 0;
    EXPECT_EQ(initRaster(window), 0);
    EXPECT_TRUE(window.open);
}

TEST(CloseRaster, IsSafeTwiceAndWhenNeverOpenedAndKeepsThePixels) {
    RasterWindow window;
    closeRaster(window);
    EXPECT_FALSE(window.open);
    ASSERT_EQ(initRaster(window), 0);
    putPixel(window, 3, 4, kGreen);
    closeRaster(window);
    closeRaster(window);
    EXPECT_FALSE(window.open);
    EXPECT_EQ(getPixel(window, 3, 4), kGreen);
    // Serving events must be harmless on a closed window and on a null pointer.
    serveRasterEvents(&window);
    serveRasterEvents(nullptr);
}

TEST(ClearRaster, FillsWithTheBackgroundAndGoesHome) {
    RasterWindow window;
    openHeadless(window);
    putPixel(window, 5, 5, kWhite);
    setBackgroundColour(window, kBlue);
    moveTo(window, 30, 40);
    clearRaster(window);
    // All 307200 pixels must be blue, including the white one set at (5, 5).
    EXPECT_EQ(pixelsOfColour(window, kBlue).size(), std::size_t{640 * 480});
    EXPECT_EQ(window.currentX, 0);
    EXPECT_EQ(window.currentY, 0);
}

TEST(RasterColours, AreTakenModuloSixteen) {
    RasterWindow window;
    const struct {
        int given;
        int kept;
    } cases[] = {{0, 0}, {14, 14}, {15, 15}, {16, 0}, {20, 4}, {-1, 15}};
    for (const auto& c : cases) {
        setDrawingColour(window, c.given);
        setBackgroundColour(window, c.given);
        putPixel(window, 0, 0, c.given);
        EXPECT_EQ(window.colour, c.kept) << c.given;
        EXPECT_EQ(window.background, c.kept) << c.given;
        EXPECT_EQ(getPixel(window, 0, 0), c.kept) << c.given;
    }
}

TEST(RasterPixels, LargestCoordinatesAndClipping) {
    RasterWindow window;
    openHeadless(window);
    EXPECT_EQ(maxX(window), 639);
    EXPECT_EQ(maxY(window), 479);
    putPixel(window, 639, 479, kYellow);
    EXPECT_EQ(getPixel(window, 639, 479), kYellow);
    // One step past each edge: the write is ignored and the read returns -1, which no colour from
    // 0 to 15 can equal.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}}) {
        putPixel(window, x, y, kYellow);
        EXPECT_EQ(getPixel(window, x, y), -1);
    }
    // Catches a write that wrapped into the image instead of being dropped, such as (640, 0)
    // landing on (0, 1).
    EXPECT_EQ(pixelsOfColour(window, kYellow).size(), 1u);
}

}  // namespace
}  // namespace kaldervine
