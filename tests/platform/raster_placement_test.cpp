// The framebuffer's enlargement and centring in windows and displays of several sizes.
#include "platform/raster_placement.h"

#include <gtest/gtest.h>

namespace kaldervine {
namespace {

TEST(PlaceRaster, LargestWholeFactorCentred) {
    const struct {
        int width, height;
        int scale, left, top;
    } cases[] = {
        {640, 480, 1, 0, 0},      {641, 481, 1, 0, 0},      {1279, 959, 1, 319, 239},
        {1280, 960, 2, 0, 0},     {1920, 1050, 2, 320, 45}, {2560, 1400, 2, 640, 220},
        {3840, 2100, 4, 640, 90}, {1280, 500, 1, 320, 10},  {600, 400, 1, -20, -40},
        {0, 0, 1, -320, -240},
    };
    for (const auto& c : cases) {
        const RasterPlacement p = placeRaster(c.width, c.height);
        EXPECT_EQ(p.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(p.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(p.top, c.top) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace kaldervine
