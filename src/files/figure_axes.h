// The frame, scales, tick marks and labels of the autocorrelation and spectrum figures in a
// figure file, in points of the frame's own coordinates ((x1, y1) = (0, 0) lower left).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// One line "x y (label) showxhatch" (axis "xAxis") or "... showyhatch" (any other axis) per
// value v = firstValue, firstValue + valueStep, ... while |v| <= |lastValue|, starting at
// (x0, y0) and moving pointStep along the axis; positions r:5:2. A run downward or leftward
// has negative steps. valueStep must not be 0.
void writeTicks(std::string& file, std::string_view axis, double x0, double y0, double valueStep,
                double firstValue, double lastValue, double pointStep);
// The vertical run of a spectrum, positions r:3:2.
void writeSpectrumTicks(std::string& file, std::int16_t x0, std::int16_t y0, double valueStep,
                        double firstValue, double lastValue, double pointStep);

// Font, frame and both scales of an autocorrelation figure (yMax > 0, xMin = 0). Sets
// yTop, yBottom, xLeft, xRight of `scale` and originX, originY of `frame`, which the curves
// read. A range away from zero is lowered below the frame; a range straddling zero gets the
// zero line. The display switches of `frame` choose what is written; the scale is always set.
void writeAxes(std::string& file, PlotScale& scale, PageLayout& frame);
// Font, frame and vertical scale of a spectrum figure, always from 0 to 1.2 yMax; sets the
// same fields, with the origin at the frame's lower left corner.
void writeSpectrumAxes(std::string& file, PlotScale& scale, PageLayout& frame);
// The labels 0, pi/4, pi/2, 3pi/4, pi (p prints as pi in the Symbol font) with their ticks
// along the lower edge of the frame.
void writeFrequencyLabels(std::string& file, const PageLayout& frame);

}  // namespace kaldervine
