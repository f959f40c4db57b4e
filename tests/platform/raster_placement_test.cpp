// The framebuffer's enlargement, shrinking and centring in windows and displays of several
// sizes, and the pixels a window shows.
#include "platform/raster_placement.h"

#include <gtest/gtest.h>

#include "platform/raster.h"

namespace kaldervine {
namespace {

TEST(PlaceRaster, LargestWholeFactorCentred) {
    const struct {
        int width, height;
        int scale, left, top;
    } cases[] = {
        {640, 480, 1, 0, 0},      {641, 481, 1, 0, 0},      {1279, 959, 1, 319, 239},
        {1280, 960, 2, 0, 0},     {1920, 1050, 2, 320, 45}, {2560, 1400, 2, 640, 220},
        {3840, 2100, 4, 640, 90}, {1280, 500, 1, 320, 10},
    };
    for (const auto& c : cases) {
        const RasterPlacement p = placeRaster(c.width, c.height);
        EXPECT_FALSE(p.shrunk) << c.width << "x" << c.height;
        EXPECT_EQ(p.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, 640 * c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, 480 * c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(p.top, c.top) << c.width << "x" << c.height;
    }
}

// A window smaller than 640 x 480 either way shows the whole image shrunk to 4:3, centred.
TEST(PlaceRaster, ASmallerWindowShrinksTheWholeImage) {
    const struct {
        int width, height;
        int shownWidth, shownHeight, left, top;
    } cases[] = {
        {320, 240, 320, 240, 0, 0}, {600, 400, 533, 400, 33, 0},   {400, 600, 400, 300, 0, 150},
        {639, 480, 639, 479, 0, 0}, {1000, 300, 400, 300, 300, 0}, {640, 479, 638, 479, 1, 0},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const RasterPlacement p = placeRaster(c.width, c.height);
        EXPECT_TRUE(p.shrunk) << c.width << "x" << c.height;
        EXPECT_EQ(p.width, c.shownWidth) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, c.shownHeight) << c.width << "x" << c.height;
        EXPECT_EQ(p.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(p.top, c.top) << c.width << "x" << c.height;
    }
}

class ShownPixel : public ::testing::Test {
  protected:
    void SetUp() override {
        window.backend = RasterBackend::Headless;
        ASSERT_EQ(initRaster(window), 0);
        setBackgroundColour(window, kBlue);
        clearRaster(window);
    }
    RasterWindow window;
};

TEST_F(ShownPixel, AnEnlargedImageRepeatsEachPixelAndLeavesTheMarginsToTheBackground) {
    putPixel(window, 0, 0, kYellow);
    putPixel(window, 639, 479, kRed);
    const RasterPlacement p = placeRaster(1920, 1050);  // factor 2 at (320, 45)
    const struct {
        int x, y, colour;
    } cases[] = {
        {320, 45, kYellow}, {321, 46, kYellow}, {322, 45, kBlue},    {319, 45, kBlue},
        {1598, 1003, kRed}, {1599, 1004, kRed}, {1600, 1004, kBlue}, {1599, 1005, kBlue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownPixel(window, p, c.x, c.y), c.colour) << c.x << "," << c.y;
}

// At half size every window pixel stands for a 2 x 2 block: a one-pixel line on odd columns
// or rows, which sampling the even ones would lose, is still shown, and so are the corners.
TEST_F(ShownPixel, AShrunkImageKeepsThinLinesAndTheWholeFigure) {
    setDrawingColour(window, kYellow);
    drawLine(window, 101, 0, 101, 479);
    drawLine(window, 0, 301, 639, 301);
    putPixel(window, 639, 479, kRed);
    putPixel(window, 0, 0, kWhite);
    const RasterPlacement p = placeRaster(320, 240);
    for (int y = 0; y < 240; y += 17) EXPECT_EQ(shownPixel(window, p, 50, y), kYellow) << y;
    for (int x = 0; x < 320; x += 13) EXPECT_EQ(shownPixel(window, p, x, 150), kYellow) << x;
    EXPECT_EQ(shownPixel(window, p, 51, 20), kBlue);
    EXPECT_EQ(shownPixel(window, p, 319, 239), kRed);
    EXPECT_EQ(shownPixel(window, p, 0, 0), kWhite);
    EXPECT_EQ(shownPixel(window, p, 320, 100), kBlue) << "beyond the image";
}

}  // namespace
}  // namespace kaldervine
