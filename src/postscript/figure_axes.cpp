// Axes of the figure files: the same ranges and tick steps as on screen, written as lines of
// PostScript that call the label procedures of the header. Positions in points.
#include "postscript/figure_axes.h"

#include <cmath>

#include "postscript/figure_text.h"
#include "screen/axis_numbers.h"
#include "screen/pixel_rounding.h"
#include "shell/number_notation.h"

namespace kaldervine {
namespace {

// The scale of the vertical axis: the plotted range lo..hi, the height y0 of ordinate 0, and
// the run of labels. Every member is stored as a 64-bit real, the arithmetic that leads to it
// runs in extended precision.
struct VerticalScale {
    double lo = 0.0;
    double hi = 0.0;
    double step = 0.0;
    double y0 = 0.0;
    double p = 0.0;  // points between two labels
};

void writeTickRun(std::string& file, std::string_view procedure, bool horizontal, int width,
                  double x0, double y0, double valueStep, double firstValue, double lastValue,
                  double pointStep) {
    double v = firstValue;
    double x = x0;
    double y = y0;
    for (int ticks = 0; std::fabs(v) <= std::fabs(lastValue) && ticks < kMostTicks; ++ticks) {
        writeFigureLine(file, fixedText(x, width, 2) + "  " + fixedText(y, width, 2) + "  (" +
                                  formatAxisNumber(v) + ") " + std::string(procedure));
        if (horizontal) {
            x += pointStep;
        } else {
            y += pointStep;
        }
        v += valueStep;
    }
}

std::string pointText(double x, double y) {
    return fixedText(x, 5, 2) + "  " + fixedText(y, 5, 2);
}

void writeFont(std::string& file) {
    writeFigureLines(file, {"/Symbol findfont", "10 scalefont  setfont"});
}

void writeFrame(std::string& file, double X1, double Y1, double X2, double Y2) {
    writeFigureLine(file, pointText(X1, Y1) + "  moveto");
    writeFigureLine(file, pointText(X1, Y2) + "  lineto");
    writeFigureLine(file, pointText(X2, Y2) + "  lineto");
    writeFigureLine(file, pointText(X2, Y1) + "  lineto");
    writeFigureLines(file, {"closepath", "stroke", "newpath"});
}

// yMin >= 0. A narrow band away from zero (range below 0.3 of the largest value) is widened
// by 0.2 of its range each way and its lower end cut down to a whole step, so that ordinate
// 0 lies below the frame; otherwise the axis runs from 0 to 1.2 yMax.
// A band whose zero line would lie beyond kFarthestZeroLine below the frame (data that
// hardly vary) takes the axis from 0 as well.
VerticalScale positiveScale(const PlotScale& scale, double Y1, double H) {
    VerticalScale s;
    long double r = static_cast<long double>(scale.yMax) - scale.yMin;
    double span = 0.0;
    bool band = r / scale.yMax < 0.3L;
    if (band) {
        s.lo = static_cast<double>(scale.yMin - 0.2L * r);
        s.hi = static_cast<double>(scale.yMax + 0.2L * r);
        s.step = niceTickStep(static_cast<double>(static_cast<long double>(s.hi) - s.lo));
        s.lo = static_cast<double>(std::trunc(static_cast<long double>(s.lo) / s.step) * s.step);
        span = static_cast<double>(static_cast<long double>(s.hi) - s.lo);
        s.y0 = static_cast<double>(Y1 - static_cast<long double>(H) * s.lo / span);
        band = std::fabs(s.y0 - Y1) <= kFarthestZeroLine;
    }
    if (!band) {
        s.lo = 0.0;
        s.hi = static_cast<double>(1.2L * scale.yMax);
        span = s.hi;
        s.step = niceTickStep(span);
        s.y0 = Y1;
    }
    s.p = static_cast<double>(static_cast<long double>(H) / span * s.step);
    return s;
}

// yMin < 0: the longer side gets 1.2 times its extreme, the shorter one 0.1 of the range
// beyond its extreme; the label step is chosen on the longer side.
VerticalScale straddlingScale(const PlotScale& scale, double Y1, double Y2, double H) {
    VerticalScale s;
    long double r = static_cast<long double>(scale.yMax) - scale.yMin;
    long double m = 0.1L * r;
    if (std::fabs(scale.yMin) < scale.yMax) {
        s.hi = static_cast<double>(1.2L * scale.yMax);
        s.lo = static_cast<double>(scale.yMin - m);
    } else {
        s.lo = static_cast<double>(1.2L * scale.yMin);
        s.hi = static_cast<double>(scale.yMax + m);
    }
    s.y0 = static_cast<double>(Y1 - static_cast<long double>(s.lo) * H /
                                        (static_cast<long double>(s.hi) - s.lo));
    if (std::fabs(s.lo) < s.hi) {
        s.step = niceTickStep(s.hi);
        s.p = static_cast<double>((static_cast<long double>(Y2) - s.y0) * s.step / s.hi);
    } else {
        s.step = niceTickStep(std::fabs(s.lo));
        s.p = static_cast<double>((static_cast<long double>(s.y0) - Y1) * s.step / std::fabs(s.lo));
    }
    return s;
}

}  // namespace

void writeTicks(std::string& file, std::string_view axis, double x0, double y0, double valueStep,
                double firstValue, double lastValue, double pointStep) {
    bool horizontal = axis == "xAxis";
    writeTickRun(file, horizontal ? "showxhatch" : "showyhatch", horizontal, 5, x0, y0, valueStep,
                 firstValue, lastValue, pointStep);
}

void writeSpectrumTicks(std::string& file, std::int16_t x0, std::int16_t y0, double valueStep,
                        double firstValue, double lastValue, double pointStep) {
    writeTickRun(file, "showyhatch", false, 3, x0, y0, valueStep, firstValue, lastValue, pointStep);
}

void writeAxes(std::string& file, PlotScale& scale, PageLayout& frame) {
    double X1 = frame.x1, Y1 = frame.y1, X2 = frame.x2, Y2 = frame.y2;
    double H = Y2 - Y1;
    if (frame.showYLabels) writeFont(file);
    if (frame.showFrame) writeFrame(file, X1, Y1, X2, Y2);
    VerticalScale s;
    if (scale.yMin >= 0.0) {
        s = positiveScale(scale, Y1, H);
        if (frame.showYScale && frame.showYLabels) {
            writeTicks(file, "yAxis", X1, Y1, s.step, s.lo, s.hi, s.p);
        }
    } else {
        s = straddlingScale(scale, Y1, Y2, H);
        // Only added to the path: the next "stroke" draws it.
        if (frame.showYScale && frame.showYLabels && frame.showXScale) {
            writeFigureLine(file, pointText(X1, s.y0) + "  moveto");
            writeFigureLine(file, pointText(X2, s.y0) + "  lineto");
        }
        // Both runs start at the zero line, so its label line is written twice.
        if (frame.showYScale && frame.showYLabels) {
            writeTicks(file, "yAxis", X1, s.y0, s.step, 0.0, s.hi, s.p);
            writeTicks(file, "yAxis", X1, s.y0, -s.step, 0.0, s.lo, -s.p);
        }
    }
    writeFigureLines(file, {"stroke", "newpath"});
    scale.yTop = s.hi;
    scale.yBottom = s.lo;

    double x0 = X1;
    if (frame.showXScale) {
        double step = niceTickStep(scale.xMax);
        double p = static_cast<double>((static_cast<long double>(X2) - x0) * step / scale.xMax);
        writeTicks(file, "xAxis", x0, Y1, step, 0.0, scale.xMax, p);
        writeFigureLine(file, "stroke");
    }
    scale.xLeft = scale.xMin;
    scale.xRight = scale.xMax;
    // Held within the 16-bit range (and 0 for a scale that is not a number), as on screen.
    frame.originX = static_cast<std::int16_t>(roundToPixel(x0));
    frame.originY = static_cast<std::int16_t>(roundToPixel(s.y0));
}

void writeSpectrumAxes(std::string& file, PlotScale& scale, PageLayout& frame) {
    writeFont(file);
    writeFigureLine(file, integerText(frame.x1, 2) + "  " + integerText(frame.y1, 2) + "  moveto");
    writeFigureLine(file, integerText(frame.x1, 2) + "  " + integerText(frame.y2, 3) + "  lineto");
    writeFigureLine(file, integerText(frame.x2, 3) + "  " + integerText(frame.y2, 3) + "  lineto");
    writeFigureLine(file, integerText(frame.x2, 2) + "  " + integerText(frame.y1, 3) + "  lineto");
    writeFigureLines(file, {"closepath", "stroke", "newpath"});

    double H = frame.y2 - frame.y1;
    double hi = static_cast<double>(1.2L * scale.yMax);
    double step = niceTickStep(hi);
    double p = static_cast<double>(static_cast<long double>(H) / hi * step);
    writeSpectrumTicks(file, frame.x1, frame.y1, step, 0.0, hi, p);
    writeFigureLines(file, {"stroke", "newpath"});

    scale.yTop = hi;
    scale.yBottom = 0.0;  // a spectrum is never negative: yMin is not consulted
    scale.xLeft = scale.xMin;
    scale.xRight = scale.xMax;
    frame.originX = frame.x1;
    frame.originY = frame.y1;
}

void writeFrequencyLabels(std::string& file, const PageLayout& frame) {
    double W = frame.x2 - frame.x1;
    const struct {
        double x;
        std::string_view label;
    } labels[] = {{static_cast<double>(frame.x1), "  (0) showxhatch"},
                  {frame.x1 + W / 4.0, "  (p/4) showxhatch"},
                  {frame.x1 + W / 2.0, "  (p/2) showxhatch"},
                  {frame.x2 - W / 4.0, "  (3p/4) showxhatch"},
                  {static_cast<double>(frame.x2), "  (p) showxhatch"}};
    for (const auto& l : labels) {
        writeFigureLine(file, pointText(l.x, frame.y1) + std::string(l.label));
    }
    writeFigureLines(file, {"stroke", "newpath"});
}

}  // namespace kaldervine
