// The geometry that the screen figures and the figure files share: the plotted vertical range,
// runs of labelled ticks, the frequency marks 0..pi, the bar columns and the noise level. Each
// back end only maps it to its own units (pixels, rows downward; points, heights upward).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/axis_numbers.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// How the vertical axis of an autocorrelation figure is laid out.
enum class VerticalKind : std::uint8_t {
    fromZero,    // 0 to 1.2 yMax, labels up from the lower edge
    band,        // a narrow band away from zero: ordinate 0 lies below the frame
    acrossZero,  // yMin < 0: a zero line inside the frame, labels up and down from it
};

// The plotted ordinates lo..hi and the label step. `depth` is H lo / (hi - lo), how far ordinate
// 0 lies below the lower edge of the frame (frame units, negative inside it, 0 from zero). For
// fromZero and band the labels run up from the lower edge, `spacing` frame units apart; across
// zero the step is chosen on the longer side (upperLonger: hi, else |lo|), and each back end
// spaces the labels by the distance from its own zero line to that side's edge.
struct VerticalRange {
    VerticalKind kind = VerticalKind::fromZero;
    double lo = 0.0;
    double hi = 0.0;
    double step = 0.0;
    double depth = 0.0;
    double spacing = 0.0;     // fromZero and band only
    bool upperLonger = true;  // acrossZero only
};

// The vertical range of an autocorrelation figure (yMax > 0) in a frame `height` units high.
// yMin >= 0: a band narrower than 0.3 yMax is widened by 0.2 of its range each way and its
// lower end cut down to a whole step, unless ordinate 0 would then lie beyond
// kFarthestZeroLine below the frame; otherwise 0 to 1.2 yMax. yMin < 0: the longer side gets
// 1.2 times its extreme, the shorter one 0.1 of the range beyond its extreme. The arithmetic
// runs in Real (double or long double, the files' choice), every member is a 64-bit real.
template <typename Real>
VerticalRange verticalRange(double yMin, double yMax, double height);

// The vertical range of a spectrum, always from 0 to 1.2 yMax.
template <typename Real>
VerticalRange spectrumRange(double yMax, double height);

// What an axis routine leaves for the curves of its figure: the plotted range in the scale
// (xLeft, xRight from xMin, xMax) and the position of abscissa 0, ordinate 0 in the frame.
void storePlottedRange(PlotScale& scale, PageLayout& frame, const VerticalRange& range,
                       std::int16_t originX, std::int16_t originY);

// A run of labelled ticks: the values first, first + valueStep, ... while |value| <= |last|,
// the first at (x, y), each next one dx, dy further (in the back end's own directions). A run
// downward or leftward has negative steps; valueStep must not be 0.
struct TickRun {
    double x = 0.0;
    double y = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double valueStep = 0.0;
    double first = 0.0;
    double last = 0.0;
};

// Calls mark(value, x, y) for each tick of the run, the positions accumulated by repeated
// addition; stops after kMostTicks (axis_numbers.h) whatever the values.
template <typename Mark>
void forEachTick(const TickRun& run, Mark mark) {
    double v = run.first;
    double x = run.x;
    double y = run.y;
    for (int ticks = 0; std::fabs(v) <= std::fabs(run.last) && ticks < kMostTicks; ++ticks) {
        mark(v, x, y);
        x += run.dx;
        y += run.dy;
        v += run.valueStep;
    }
}

// A label of the frequency axis: the frequency numerator / denominator x pi.
struct FrequencyMark {
    int numerator = 0;
    int denominator = 1;
};
inline constexpr std::array<FrequencyMark, 5> kFrequencyMarks = {
    {{0, 1}, {1, 4}, {1, 2}, {3, 4}, {1, 1}}};

// Where a mark stands: `offset` frame units in from the left edge, or from the right edge when
// fromRight (the marks beyond pi/2, so that 3pi/4 lies as far from pi as pi/4 from 0).
struct MarkPlace {
    bool fromRight = false;
    double offset = 0.0;
};
MarkPlace frequencyMarkPlace(const FrequencyMark& mark, double width);
// The marks at 0 and pi stand on the frame's edges.
bool onFrameEdge(const FrequencyMark& mark);
// "0", "p/4", "p/2", "3p/4", "p" with `pi` for the letter p (one byte of a font, or the UTF-8
// of the Greek letter), the fraction in lowest terms.
std::string frequencyLabel(const FrequencyMark& mark, std::string_view pi);

// The column of the bar of lag k (1..n) from the left of a frame `width` units wide:
// rnd(k width / (n + 1)), k width formed as an integer.
int barOffset(int k, int n, int width);

}  // namespace kaldervine
