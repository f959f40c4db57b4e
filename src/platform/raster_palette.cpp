// The 16 standard palette colours: 0 black .. 7 light gray at the 0xAA level, 8 dark gray ..
// 15 white with 0x55 added, and brown (6) with its green halved to 0x55.
#include "platform/raster_palette.h"

#include <array>

namespace kaldervine {
namespace {

constexpr std::array<RgbColour, 16> kPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light gray
    {0x55, 0x55, 0x55},  // 8 dark gray
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

}  // namespace

RgbColour paletteRgb(int colour) {
    return kPalette[static_cast<std::size_t>(colour & 0x0F)];
}

}  // namespace kaldervine
