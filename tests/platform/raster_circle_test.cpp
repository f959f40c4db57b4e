// The pixels of the raster window's circle outline.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/raster.h"
#include "support/raster_pixels.h"

namespace kaldervine {
namespace {

// The outline as its contract states it: v(u) = round(sqrt(r^2 - u^2)) while u <= v(u),
// mirrored into the eight octants.
PixelSet octantRule(int cx, int cy, int radius) {
    PixelSet set;
    // Radius 4 gives v = 4, 4, 3, 3 for u = 0 to 3, and u = 4 with v = 0 ends the loop. The radius
    // must not be 0: u = 1 would then take the root of -1.
    for (int u = 0;; ++u) {
        const int v =
            static_cast<int>(std::lround(std::sqrt(double(radius) * radius - double(u) * u)));
        if (u > v) break;
        // The signs and the swap of u and v give eight points. At u = 0 or u = v some coincide,
        // and the set keeps one of each.
        for (const int su : {-1, 1}) {
            for (const int sv : {-1, 1}) {
                set.insert({cx + su * u, cy + sv * v});
                set.insert({cx + su * v, cy + sv * u});
            }
        }
    }
    return set;
}

// The window is static and shared by the calls, so openHeadless must blank it each time or an
// earlier circle would join the result. No colour is set here: the circle is expected in white.
PixelSet circlePixels(int cx, int cy, int radius, int thickness = 1) {
    static RasterWindow window;
    openHeadless(window);
    setLineThickness(window, thickness);
    drawCircle(window, cx, cy, radius);
    return pixelsOfColour(window, kWhite);
}

TEST(DrawCircle, RadiusFour) {
    const PixelSet expected = pixelsOfArt(6, 6,
                                          {
                                              "...###...",
                                              ".##...##.",
                                              ".#.....#.",
                                              "#.......#",
                                              "#.......#",
                                              "#.......#",
                                              ".#.....#.",
                                              ".##...##.",
                                              "...###...",
                                          });
    EXPECT_EQ(circlePixels(10, 10, 4), expected);
    EXPECT_EQ(circlePixels(10, 10, 4, 3), expected) << "circles ignore the line thickness";
}

TEST(DrawCircle, RadiusSeventyTwoFollowsTheOctantRule) {
    const PixelSet pixels = circlePixels(320, 220, 72);
    EXPECT_EQ(pixels, octantRule(320, 220, 72));
    // The four axis points lie 72 from the centre. On the diagonal, u = 51 gives sqrt(5184 - 2601)
    // = 50.8, rounded to 51, so (371, 271) is set and (372, 272) is not.
    for (const auto& p : {std::pair{392, 220}, {248, 220}, {320, 148}, {320, 292}, {371, 271}}) {
        EXPECT_TRUE(pixels.count(p)) << p.first << "," << p.second;
    }
    EXPECT_FALSE(pixels.count({372, 272}));
}

TEST(DrawCircle, SmallAndDegenerateRadii) {
    // Radius 0 is one pixel and a negative radius draws nothing. Both are written out because
    // octantRule cannot supply them: it squares the radius, so -1 would give the circle of radius
    // 1.
    EXPECT_EQ(circlePixels(5, 5, 0), (PixelSet{{5, 5}}));
    EXPECT_EQ(circlePixels(5, 5, 1), (PixelSet{{5, 4}, {4, 5}, {6, 5}, {5, 6}}));
    EXPECT_EQ(circlePixels(5, 5, -1), PixelSet{});
    for (int radius = 2; radius <= 30; ++radius) {
        EXPECT_EQ(circlePixels(100, 100, radius), octantRule(100, 100, radius)) << radius;
    }
}

TEST(DrawCircle, IsClippedAtTheWindowEdges) {
    PixelSet inside;
    for (const auto& p : octantRule(2, 477, 10)) {
        // This circle spans columns -8 to 12 and rows 467 to 487, so it can cross only the left
        // and bottom edges and two comparisons are enough.
        if (p.first >= 0 && p.second <= 479) inside.insert(p);
    }
    EXPECT_EQ(circlePixels(2, 477, 10), inside);
    EXPECT_EQ(circlePixels(-100, -100, 50), PixelSet{});
}

}  // namespace
}  // namespace kaldervine
