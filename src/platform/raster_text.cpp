// Text in the raster window's default 8 x 8 font: its width and its pixels at the current
// position (the text's top-left corner).
#include "platform/font8x8.h"
#include "platform/raster.h"

namespace kaldervine {

int textWidth(const RasterWindow&, std::string_view text) {
    return kGlyphSize * static_cast<int>(text.size());
}

namespace {

// The pixels of character c with its box's top-left corner at (left, top), in colour.
void drawGlyph(RasterWindow& window, char c, int left, int top, int colour) {
    for (int row = 0; row < kGlyphSize; ++row) {
        for (int column = 0; column < kGlyphSize; ++column) {
            if (glyphPixel(c, column, row)) putPixel(window, left + column, top + row, colour);
        }
    }
}

}  // namespace

void outText(RasterWindow& window, std::string_view text) {
    window.dirty = true;
    const int colour = window.colour;
    int left = window.currentX;
    for (const char c : text) {
        drawGlyph(window, c, left, window.currentY, colour);
        left += kGlyphSize;
    }
    window.currentX += textWidth(window, text);
}

}  // namespace kaldervine
