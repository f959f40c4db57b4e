// Pixel checks on the headless framebuffer for the screen-figure tests: ink at a pixel, text
// found where it should be, and ink that no expected mark explains.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/raster.h"
#include "records/page_layout.h"

namespace kaldervine::testing {

// A rectangle of pixels, left and top inclusive, right and bottom exclusive.
struct PixelBox {
    int left, top, right, bottom;
};

// Drawn over: a pixel that differs from the window's background.
bool isInk(const RasterWindow& window, int x, int y);
// The text as outText draws it with its top-left corner at (x, y), pixel for pixel in its
// 8-row box; fails also when the font leaves the text blank (nothing to compare).
::testing::AssertionResult textAt(const RasterWindow& window, std::string_view text, int x, int y);
// The box of a text written at (x, y): 8 pixels per character, 8 rows.
PixelBox textBox(std::string_view text, int x, int y);
// Ink pixels inside the region that lie in none of the boxes.
int strayInk(const RasterWindow& window, PixelBox region, const std::vector<PixelBox>& expected);
// The 6 cm frame (256 x 174 pixels) as the first window leaves it: corners (191, 132) and
// (447, 306), origin and centre (319, 219).
PageLayout centredSixCentimetreFrame();
// A headless window opened in the figure colours (blue, yellow) and cleared.
void openFigureWindow(RasterWindow& window);

}  // namespace kaldervine::testing
