// The frame of a figure: on screen in pixels (y grows downward, (x1, y1) upper left), in a
// PostScript file in points (y grows upward, (x1, y1) = (0, 0) lower left).
#pragma once

#include <cstdint>

namespace kaldervine {

struct PageLayout {
    std::int16_t originX = 0;  // column of abscissa 0, written by the axis routines
    std::int16_t originY = 0;  // row of ordinate 0, written by the axis routines
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    std::int16_t centreX = 0;  // screen frame only: window centre column, 0 before the first window
    std::int16_t centreY = 0;  // screen frame only: 20 rows above the window's centre row
    bool showXScale = false;
    bool showYScale = false;
    bool showFrame = false;
    bool showYLabels = false;
};

}  // namespace kaldervine
