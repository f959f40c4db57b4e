// The pixels of lines and rectangles in the raster window, thin and thick, and their clipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/raster.h"
#include "support/raster_pixels.h"

namespace kaldervine {
namespace {

// Draws one white line on a blank window and returns its pixels. The static window outlives the
// call, so openHeadless must come first to clear the previous line, and the thickness is set
// before drawing because drawLine reads it from the window.
PixelSet linePixels(int x0, int y0, int x1, int y1, int thickness = 1) {
    static RasterWindow window;  // 300 KB: kept off the stack
    openHeadless(window);
    setLineThickness(window, thickness);
    drawLine(window, x0, y0, x1, y1);
    return pixelsOfColour(window, kWhite);
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    int thickness;
    // May list pixels with negative coordinates, which the test drops before comparing. Pixels
    // past the right or bottom edge are not dropped there, so a case must leave them out itself.
    PixelSet expected;
};

TEST(DrawLine, SetsTheNearestPixelOfEveryColumnOrRow) {
    // Thickness 3 adds one pixel on either side across the major axis and nothing beyond the ends:
    // a diagonal grows up and down, a steep line left and right. A single point counts as a
    // horizontal line, so it grows up and down.
    const std::vector<LineCase> cases = {
        {"horizontal", 2, 5, 6, 5, 1, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
        {"vertical", 3, 1, 3, 4, 1, {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
        {"diagonal", 0, 0, 3, 3, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", 0, 3, 3, 0, 1, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        // The ideal row at column 2 is 0.5: the half goes to the larger row.
        {"shallow", 0, 0, 4, 1, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {"shallow rising", 0, 1, 4, 0, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
        {"steep", 0, 0, 1, 3, 1, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"steep leftward", 5, 0, 3, 6, 1, {{5, 0}, {5, 1}, {4, 2}, {4, 3}, {4, 4}, {3, 5}, {3, 6}}},
        {"one point", 7, 8, 7, 8, 1, {{7, 8}}},
        {"thick horizontal",
         2,
         5,
         4,
         5,
         3,
         {{2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}, {2, 6}, {3, 6}, {4, 6}}},
        {"thick vertical", 3, 1, 3, 2, 3, {{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}}},
        {"thick diagonal",
         10,
         10,
         12,
         12,
         3,
         {{10, 9}, {10, 10}, {10, 11}, {11, 10}, {11, 11}, {11, 12}, {12, 11}, {12, 12}, {12, 13}}},
        {"thick steep",
         0,
         10,
         1,
         12,
         3,
         {{-1, 10}, {0, 10}, {1, 10}, {0, 11}, {1, 11}, {2, 11}, {0, 12}, {1, 12}, {2, 12}}},
        {"thick point", 7, 8, 7, 8, 3, {{7, 7}, {7, 8}, {7, 9}}},
        {"clipped at the top-left", -3, -3, 2, 2, 1, {{0, 0}, {1, 1}, {2, 2}}},
        {"clipped at the right", 636, 10, 650, 10, 1, {{636, 10}, {637, 10}, {638, 10}, {639, 10}}},
        {"clipped at the bottom", 5, 477, 5, 490, 1, {{5, 477}, {5, 478}, {5, 479}}},
        {"thick at the top edge", 0, 0, 1, 0, 3, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"wholly outside", -10, -5, -1, -20, 3, {}},
    };
    for (const LineCase& c : cases) {
        PixelSet expected;
        for (const auto& p : c.expected) {
            // In "thick steep" this removes (-1, 10), the left neighbour of the first pixel, which
            // lies outside the window.
            if (p.first >= 0 && p.second >= 0) expected.insert(p);
        }
        EXPECT_EQ(linePixels(c.x0, c.y0, c.x1, c.y1, c.thickness), expected) << c.name;
        // Swapping the ends must not move a pixel. That is most delicate at a half: between (0, 0)
        // and (4, 1), column 2 has to go to row 1 in both directions.
        EXPECT_EQ(linePixels(c.x1, c.y1, c.x0, c.y0, c.thickness), expected)
            << c.name << " drawn from the other end";
    }
}

TEST(DrawLine, FarOutsideEndsStillGiveTheVisiblePart) {
    PixelSet row;
    // The line runs far past both sides, so the visible part is the whole of row 240, columns 0 to
    // 639.
    for (int x = 0; x < kRasterWidth; ++x) row.insert({x, 240});
    EXPECT_EQ(linePixels(-100000, 240, 100000, 240), row);
}

// Random lines inside the window: both ends set, one pixel per step of the major axis,
// each pixel touching the previous one (8-connected), the same whichever end comes first.
TEST(DrawLine, RandomLinesAreConnectedAndSymmetric) {
    // The fixed seed repeats the same lines on each run, so a failure can be reproduced.
    std::mt19937 random(20240611);
    // Both bounds are inclusive and lie inside the window, so clipping removes nothing and the
    // exact pixel count below holds.
    std::uniform_int_distribution<int> column(0, 639), row(0, 479);
    for (int trial = 0; trial < 200; ++trial) {
        const int x0 = column(random), y0 = row(random), x1 = column(random), y1 = row(random);
        const PixelSet pixels = linePixels(x0, y0, x1, y1);
        ASSERT_EQ(pixels, linePixels(x1, y1, x0, y0)) << x0 << "," << y0 << " " << x1 << "," << y1;
        EXPECT_TRUE(pixels.count({x0, y0}) && pixels.count({x1, y1}));
        // At exactly 45 degrees both axes have the same length, and the tie goes to x.
        const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
        // From (0, 0) to (4, 1) the longer side is 4, so 5 pixels are expected.
        EXPECT_EQ(pixels.size(),
                  static_cast<std::size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1));
        for (const auto& [x, y] : pixels) {
            const int major = xMajor ? x : y;
            // The pixel at the smaller major coordinate has no predecessor and is skipped. The set
            // has no drawing order, so neighbours are sought by coordinate, whichever end came
            // first.
            const int start = xMajor ? std::min(x0, x1) : std::min(y0, y1);
            if (major == start) continue;
            bool touches = false;
            // Looks in the previous column, or row for a steep line, at most one step to the side.
            // As this holds for each pixel after the start, the line has no gap.
            for (int d = -1; d <= 1; ++d) {
                touches |=
                    xMajor ? pixels.count({x - 1, y + d}) > 0 : pixels.count({x + d, y - 1}) > 0;
            }
            EXPECT_TRUE(touches) << "gap before " << x << "," << y;
        }
    }
}

TEST(LineTo, DrawsFromTheCurrentPositionAndMovesIt) {
    RasterWindow window;
    openHeadless(window);
    moveTo(window, 1, 1);
    lineTo(window, 3, 1);
    // Starts at (3, 1), where the previous call ended. Had lineTo left the position at (1, 1),
    // other pixels would be set.
    lineTo(window, 3, 2);
    EXPECT_EQ(pixelsOfColour(window, kWhite), (PixelSet{{1, 1}, {2, 1}, {3, 1}, {3, 2}}));
    EXPECT_EQ(window.currentX, 3);
    EXPECT_EQ(window.currentY, 2);
}

TEST(DrawLine, KeepsTheCurrentPositionAndMarksTheWindowDirty) {
    RasterWindow window;
    openHeadless(window);
    moveTo(window, 9, 8);
    // Cleared by hand after opening, so that the check below passes only if drawLine itself sets
    // the flag.
    window.dirty = false;
    drawLine(window, 0, 0, 5, 5);
    EXPECT_TRUE(window.dirty);
    EXPECT_EQ(window.currentX, 9);
    EXPECT_EQ(window.currentY, 8);
}

// Corners in any order; thick edges grow to both sides of the thin ones.
TEST(DrawRectangle, SetsTheFourEdgesInTheDrawingColour) {
    // The first case gives the bottom-right corner before the top-left. In the second, the thick
    // horizontal edges cover columns 2 to 6 and the vertical ones rows 2 to 6, so the outermost
    // corner pixels such as (1, 1) stay unset, and only (4, 4) is left open inside.
    const struct {
        int x1, y1, x2, y2, thickness;
        PixelSet expected;
    } cases[] = {
        {5, 4, 1, 1, 1, pixelsOfArt(0, 0, {"......", ".#####", ".#...#", ".#...#", ".#####"})},
        {2, 2, 6, 6, 3,
         pixelsOfArt(0, 0,
                     {"........", "..#####.", ".#######", ".#######", ".###.###", ".#######",
                      ".#######", "..#####."})},
    };
    for (const auto& c : cases) {
        RasterWindow window;
        openHeadless(window);
        setDrawingColour(window, kYellow);
        setLineThickness(window, c.thickness);
        drawRectangle(window, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(pixelsOfColour(window, kYellow), c.expected) << c.thickness;
    }
}

TEST(SetLineThickness, AcceptsThreeElseOne) {
    RasterWindow window;
    // Starting with 3 shows that the following 1 really replaces it. 2 is not rounded up to 3.
    for (const int pixels : {3, 1, 2, 0, -3}) {
        setLineThickness(window, pixels);
        EXPECT_EQ(window.thickness, pixels == 3 ? 3 : 1) << pixels;
    }
}

}  // namespace
}  // namespace kaldervine
