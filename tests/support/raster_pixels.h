// Test support for the raster window: the set of pixels of one colour, and pictures written
// as string art ('#' a pixel of the colour) to compare with it.
#pragma once

#include <initializer_list>
#include <set>
#include <string_view>
#include <utility>

#include "platform/raster.h"

namespace kaldervine {

using PixelSet = std::set<std::pair<int, int>>;  // (x, y)

// Every pixel of the framebuffer that holds `colour`.
PixelSet pixelsOfColour(const RasterWindow& window, int colour);
// The pixels drawn as '#' in the rows of `art`, its top-left character at (left, top).
PixelSet pixelsOfArt(int left, int top, std::initializer_list<std::string_view> art);
// A fresh headless framebuffer: black background, drawing colour white.
void openHeadless(RasterWindow& window);

}  // namespace kaldervine
