// The colours of the 16 standard palette numbers.
#include "platform/raster_palette.h"

#include <gtest/gtest.h>

namespace kaldervine {
namespace {

TEST(PaletteRgb, StandardColours) {
    const struct {
        int number;
        unsigned rgb;
    } cases[] = {{0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {3, 0x00AAAA},
                 {4, 0xAA0000},  {5, 0xAA00AA},  {6, 0xAA5500},  {7, 0xAAAAAA},
                 {8, 0x555555},  {9, 0x5555FF},  {10, 0x55FF55}, {11, 0x55FFFF},
                 {12, 0xFF5555}, {13, 0xFF55FF}, {14, 0xFFFF55}, {15, 0xFFFFFF}};
    // The three channels are packed as red, green, blue from the high byte down: number 6 has red
    // 0xAA, green 0x55 and blue 0, which gives 0xAA5500.
    for (const auto& c : cases) {
        const RgbColour colour = paletteRgb(c.number);
        EXPECT_EQ((colour.red << 16) | (colour.green << 8) | colour.blue, c.rgb) << c.number;
    }
}

TEST(PaletteRgb, TakesTheLowFourBits) {
    // 16 has low bits 0 and 17 has low bits 1, so they repeat the colours of 0 and 1.
    EXPECT_EQ(paletteRgb(16).blue, paletteRgb(0).blue);
    EXPECT_EQ(paletteRgb(17).blue, 0xAA);
}

}  // namespace
}  // namespace kaldervine
