// Text in the raster window: its width, the glyph box at the current position, the move of
// the current position, transparency and clipping.
#include <gtest/gtest.h>

#include "platform/font8x8.h"
#include "platform/raster.h"
#include "support/raster_pixels.h"

namespace kaldervine {
namespace {

const std::initializer_list<std::string_view> kGlyphA = {
    "..###...", ".#...#..", ".#...#..", ".#####..", ".#...#..", ".#...#..", ".#...#..", "........",
};

class RasterText : public ::testing::Test {
  protected:
    void SetUp() override { openHeadless(window); }
    RasterWindow window;
};

TEST_F(RasterText, WidthIsEightPixelsPerCharacter) {
    EXPECT_EQ(textWidth(window, ""), 0);
    EXPECT_EQ(textWidth(window, "A"), 8);
    EXPECT_EQ(textWidth(window, "To Continue, Close the Graph Window and Press <RETURN>"), 54 * 8);
}

TEST_F(RasterText, GlyphStandsBelowAndRightOfTheCurrentPosition) {
    setDrawingColour(window, kYellow);
    moveTo(window, 100, 50);
    outText(window, "A");
    EXPECT_EQ(pixelsOfColour(window, kYellow), pixelsOfArt(100, 50, kGlyphA));
    EXPECT_EQ(window.currentX, 108);
    EXPECT_EQ(window.currentY, 50);
}

// The axis label pi/2: the pi glyph in the first box, the slash and the 2 after it.
TEST_F(RasterText, APiLabelDrawsThePiGlyphInItsBox) {
    setDrawingColour(window, kYellow);
    moveTo(window, 300, 200);
    outText(window, "\x80");
    EXPECT_EQ(pixelsOfColour(window, kYellow),
              pixelsOfArt(300, 200,
                          {"........", "........", ".#####..", "..#.#...", "..#.#...", "..#.#...",
                           "..#..#..", "........"}));
    EXPECT_EQ(window.currentX, 308);
    EXPECT_EQ(textWidth(window, "\x80/2"), 24) << "pi is one character wide";
}

TEST_F(RasterText, CharactersFollowEightPixelsApartAndKeepTheBackground) {
    setBackgroundColour(window, kBlue);
    clearRaster(window);
    moveTo(window, 10, 20);
    outText(window, "A\tA");  // a tab has no glyph but takes its box
    PixelSet expected = pixelsOfArt(10, 20, kGlyphA);
    expected.merge(pixelsOfArt(26, 20, kGlyphA));
    EXPECT_EQ(pixelsOfColour(window, kWhite), expected);
    EXPECT_EQ(pixelsOfColour(window, kBlue).size(), std::size_t{640 * 480} - expected.size());
    EXPECT_EQ(window.currentX, 34);
}

TEST_F(RasterText, IsClippedAtTheWindowEdges) {
    moveTo(window, -3, 476);
    outText(window, "A");
    PixelSet expected;
    for (const auto& p : pixelsOfArt(-3, 476, kGlyphA)) {
        if (p.first >= 0 && p.second <= 479) expected.insert(p);
    }
    EXPECT_EQ(pixelsOfColour(window, kWhite), expected);
    EXPECT_EQ(window.currentX, 5);
}

}  // namespace
}  // namespace kaldervine
