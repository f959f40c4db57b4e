// Tick steps and tick labels shared by the screen and the PostScript axes: a step that cuts a
// range into three to six intervals, and labels of at most four significant digits.
#pragma once

#include <string>

namespace kaldervine {

// No axis run writes more labels than this (a figure's axes have about ten); a degenerate
// scale (an infinite range, a step lost in rounding) stops there instead of running on.
constexpr int kMostTicks = 200;

// range > 0; a range that is not positive or not finite gives 1.
double niceTickStep(double range);
// "0", "0.25", "1.234e+4", "2.5e-4", ...; a value that is not finite gives "nan", "inf" or "-inf".
std::string formatAxisNumber(double x);

}  // namespace kaldervine
