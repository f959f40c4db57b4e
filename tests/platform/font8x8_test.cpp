// The default 8 x 8 font: every printable character has a glyph of its own that keeps the
// gap column clear, and nothing else draws.
#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kaldervine {
namespace {

// Flattens a glyph into one string, top row first and left to right, so pixel (column, row) lands
// at index row * kGlyphSize + column: with a size of 8, (2, 1) is index 10. Whole glyphs can then
// be compared, or used as map keys, as plain strings.
std::string glyphBits(char c) {
    std::string bits;
    for (int row = 0; row < kGlyphSize; ++row) {
        for (int column = 0; column < kGlyphSize; ++column)
            bits += glyphPixel(c, column, row) ? '#' : '.';
    }
    return bits;
}

TEST(Font8x8, EveryPrintableCharacterHasItsOwnGlyph) {
    std::map<std::string, char> seen;
    for (int code = 32; code <= 126; ++code) {
        const char c = static_cast<char>(code);
        const std::string bits = glyphBits(c);
        // Two booleans are compared, so this fails both for a space that draws and for any other
        // character that is blank.
        EXPECT_EQ(bits.find('#') == std::string::npos, c == ' ') << c;
        // emplace keeps the earlier entry on a duplicate pattern, so it->second names the
        // character that this one collides with.
        const auto [it, fresh] = seen.emplace(bits, c);
        EXPECT_TRUE(fresh) << c << " looks like " << it->second;
        for (int row = 0; row < kGlyphSize; ++row) EXPECT_FALSE(glyphPixel(c, 7, row)) << c;
    }
}

TEST(Font8x8, KnownGlyphs) {
    // The adjacent literals join into one 64-character string, one literal per row; each must stay
    // 8 long or the later rows shift.
    EXPECT_EQ(glyphBits('0'),
              "..###..."
              ".#...#.."
              ".#..##.."
              ".#.#.#.."
              ".##..#.."
              ".#...#.."
              "..###..."
              "........");
    EXPECT_EQ(glyphBits('g'),
              "........"
              "........"
              "..####.."
              ".#...#.."
              ".#...#.."
              "..####.."
              ".....#.."
              "..###...");
    EXPECT_EQ(glyphBits('_'),
              "........"
              "........"
              "........"
              "........"
              "........"
              "........"
              "........"
              "#######.");
}

// Pi stands at byte 0x80 (kPiGlyph), at the height of the lower case, unlike any other glyph.
TEST(Font8x8, PiHasAGlyphOfItsOwnAtItsCode) {
    // Where char is signed both sides are negative, so the comparison holds either way.
    EXPECT_EQ(kPiGlyph, '\x80');
    EXPECT_EQ(glyphBits(kPiGlyph),
              "........"
              "........"
              ".#####.."
              "..#.#..."
              "..#.#..."
              "..#.#..."
              "..#..#.."
              "........");
    for (int code = 32; code <= 126; ++code) {
        EXPECT_NE(glyphBits(static_cast<char>(code)), glyphBits(kPiGlyph)) << code;
    }
    EXPECT_NE(glyphBits('p'), glyphBits(kPiGlyph));
}

TEST(Font8x8, NothingOutsideThePrintableRangeOrTheBox) {
    const std::string empty(64, '.');
    // 0x1f, 0x7f and 0x81 sit right beside the codes that draw; 0x81 and 0xff are negative where
    // char is signed.
    for (const char c : {'\0', '\t', '\n', '\x1f', '\x7f', '\x81', '\xff'})
        EXPECT_EQ(glyphBits(c), empty);
    // Each coordinate is one step outside 0 to 7, in a character that does draw.
    EXPECT_FALSE(glyphPixel('A', -1, 3));
    EXPECT_FALSE(glyphPixel('A', 8, 3));
    EXPECT_FALSE(glyphPixel('A', 2, -1));
    EXPECT_FALSE(glyphPixel('A', 2, 8));
    EXPECT_FALSE(glyphPixel(kPiGlyph, 2, 8));
    EXPECT_FALSE(glyphPixel(kPiGlyph, -1, 2));
}

}  // namespace
}  // namespace kaldervine
