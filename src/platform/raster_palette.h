// The colours of the 16 standard palette numbers, as the window and the PNG files show them:
// the levels 0x00, 0x55, 0xAA and 0xFF, with brown as 0xAA5500.
#pragma once

#include <cstdint>

namespace kaldervine {

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// The colour of palette number 0..15 (any other int: its low four bits).
RgbColour paletteRgb(int colour);

}  // namespace kaldervine
