// The default font of the raster window: 8 x 8-pixel glyphs of our own drawing for the
// printable ASCII characters 32..126 and a lower-case pi, kept as a font sheet of string art.
#pragma once

namespace kaldervine {

constexpr int kGlyphSize = 8;  // pixels per side of a character's box

// The code of the pi glyph: byte 0x80, which no ASCII text holds, so that a label such as
// "\x80/2" reads pi/2 on screen. Only the screen's font knows it.
constexpr char kPiGlyph = '\x80';

// Whether the glyph of character c sets the pixel in `column` 0..7 (left to right) and `row`
// 0..7 (top to bottom) of its box. Capitals and digits stand in rows 0..6 (row 6 is the
// baseline), lower case and pi from row 2, descenders reach row 7; column 7 is always clear.
// A character outside 32..126 other than kPiGlyph, or a position outside the box, sets nothing.
bool glyphPixel(char c, int column, int row);

}  // namespace kaldervine
