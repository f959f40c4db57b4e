// Curves, level lines and ordinate bars of the autocorrelation and spectrum figures, written
// after the axes (which set yTop, yBottom, originX, originY). Positions in points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// The compact form of a curve: its heights pushed on the operand stack, eight to a line, and
// one loop that pops them while it steps the abscissa back from `abscissa` to 0.
struct CompactCurve {
    std::int16_t abscissa = 0;  // x of the last ordinate, values[count]
    std::int16_t count = 0;     // intervals: ordinates 0..count are drawn
    std::string_view stepText;  // the abscissa step of the loop, as written ("1", "0.50")
    bool clipAtTop = false;     // heights above frame.y2 written as y2
    bool endLastLine = false;   // the line of heights ends after the last one as well
};
// Height of ordinate v: originY + H v / (yTop - yBottom).
void writeCompactCurve(std::string& file, const CompactCurve& curve, const PlotScale& scale,
                       const PageLayout& frame, const OrdinateVector& values);

// The curve through values[0..W], one per point of the frame width; heights above y2 are
// written as y2, nothing is limited at the bottom.
void writeCurve(std::string& file, const PlotScale& scale, const PageLayout& frame,
                const OrdinateVector& values);
// writeCurve in dashes of 6 points with gaps of 3, the estimate's curve in the comparison
// figures, so that it stands apart from the process's in black and white; solid lines after.
void writeDashedCurve(std::string& file, const PlotScale& scale, const PageLayout& frame,
                      const OrdinateVector& values);
// A horizontal line across the frame at ordinate `level`.
void writeLevelLine(std::string& file, const PlotScale& scale, const PageLayout& frame,
                    double level);
// Bars of width 2 for values[1..n], bar k at originX + round(k W / (n + 1)), standing on the
// line of ordinate 0; one path. The line width stays 2.0 for the rest of the figure.
void writeOrdinateBars(std::string& file, std::int16_t n, const PlotScale& scale,
                       const RealVector& values, const PageLayout& frame);

}  // namespace kaldervine
