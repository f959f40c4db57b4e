// The scales of the screen figures: data ranges, tick runs, autocorrelation and spectrum axes,
// frequency labels. Pixel rows grow downward; W and H are the frame's width and height.
#include "screen/axes.h"

#include <cmath>
#include <string>

#include "model/complex.h"
#include "platform/font8x8.h"
#include "screen/axis_numbers.h"
#include "screen/pixel_rounding.h"

namespace kaldervine {
namespace {

constexpr int kTickLength = 5;
constexpr int kYLabelGap = 15;     // between a vertical-axis label's right end and its tick
constexpr int kYLabelDrop = 4;     // rows from a vertical-axis tick down to its label's top
constexpr int kXLabelDrop = 20;    // rows from the bottom edge down to the horizontal labels
constexpr double kHeadroom = 1.2;  // the axis reaches 20 per cent beyond the largest value
constexpr double kNarrowBand = 0.3;

// The frequency labels, pi written with the screen font's pi glyph (byte 0x80, kPiGlyph).
constexpr std::string_view kPiQuarter = "\x80/4";
constexpr std::string_view kPiHalf = "\x80/2";
constexpr std::string_view kThreePiQuarters = "3\x80/4";
constexpr std::string_view kPi = "\x80";
static_assert(kPi[0] == kPiGlyph && kThreePiQuarters[1] == kPiGlyph);

struct VerticalScale {
    double lo = 0.0;
    double hi = 0.0;
    int originY = 0;
};

double frameWidth(const PageLayout& frame) {
    return frame.x2 - frame.x1;
}
double frameHeight(const PageLayout& frame) {
    return frame.y2 - frame.y1;
}
// The row of ordinate 0 for the range lo..hi filling the frame's height.
int zeroRow(const PageLayout& frame, double lo, double hi) {
    return frame.y2 + roundToPixel(frameHeight(frame) * lo / (hi - lo));
}

void drawTick(RasterWindow& window, int x, int y, bool yAxis, std::string_view label) {
    int w = textWidth(window, label);
    if (yAxis) {
        moveTo(window, x - (w + kYLabelGap), y + kYLabelDrop);
        outText(window, label);
        drawLine(window, x, y, x + kTickLength, y);
    } else {
        moveTo(window, x - roundToPixel(w / 2.0), y + kXLabelDrop);
        outText(window, label);
        drawLine(window, x, y, x, y - kTickLength);
    }
}

// Data away from zero in a band narrower than 30 per cent of the maximum: the axis spans the
// band alone, starting at a whole step, and ordinate 0 lies below the frame.
struct Band {
    double lo = 0.0;
    double hi = 0.0;
    double step = 0.0;
};

Band bandRange(double y0, double y1) {
    Band b;
    double r = y1 - y0;
    b.lo = y0 - 0.2 * r;
    b.hi = y1 + 0.2 * r;
    b.step = niceTickStep(b.hi - b.lo);
    b.lo = std::trunc(b.lo / b.step) * b.step;
    return b;
}

// The band is taken only when its zero row stays within kFarthestZeroLine of the frame.
bool bandFits(const PageLayout& frame, double y0, double y1) {
    if (!((y1 - y0) / y1 < kNarrowBand)) return false;
    Band b = bandRange(y0, y1);
    return std::fabs(frameHeight(frame) * b.lo / (b.hi - b.lo)) <= kFarthestZeroLine;
}

VerticalScale drawBandScale(RasterWindow& window, const PageLayout& frame, double y0, double y1) {
    VerticalScale s;
    Band b = bandRange(y0, y1);
    s.lo = b.lo;
    s.hi = b.hi;
    s.originY = zeroRow(frame, s.lo, s.hi);
    drawTicks(window, frame.x1, frame.y2, "yAxis", b.step, s.lo, s.hi,
              frameHeight(frame) / (s.hi - s.lo) * b.step);
    return s;
}

VerticalScale drawPositiveScale(RasterWindow& window, const PageLayout& frame, double y1) {
    VerticalScale s;
    s.hi = kHeadroom * y1;
    double step = niceTickStep(s.hi);
    s.originY = frame.y2;
    drawTicks(window, frame.x1, frame.y2, "yAxis", step, 0.0, s.hi,
              frameHeight(frame) / s.hi * step);
    return s;
}

// The range straddles zero: a zero line inside the frame with ticks running up and down from
// it, spaced by the longer of the two sides.
VerticalScale drawStraddlingScale(RasterWindow& window, const PageLayout& frame, double y0,
                                  double y1) {
    VerticalScale s;
    double margin = 0.1 * (y1 - y0);
    if (std::fabs(y0) < y1) {
        s.hi = kHeadroom * y1;
        s.lo = y0 - margin;
    } else {
        s.lo = kHeadroom * y0;
        s.hi = y1 + margin;
    }
    s.originY = zeroRow(frame, s.lo, s.hi);
    drawLine(window, frame.x1, s.originY, frame.x2, s.originY);
    double step = 0.0;
    double spacing = 0.0;
    if (std::fabs(s.lo) < s.hi) {
        step = niceTickStep(s.hi);
        spacing = step / s.hi * (s.originY - frame.y1);
    } else {
        step = niceTickStep(std::fabs(s.lo));
        spacing = step / std::fabs(s.lo) * (frame.y2 - s.originY);
    }
    auto zeroRowPixel = static_cast<std::int16_t>(s.originY);
    drawTicks(window, frame.x1, zeroRowPixel, "yAxis", step, 0.0, s.hi, spacing);
    drawTicks(window, frame.x1, zeroRowPixel, "yAxis", -step, 0.0, s.lo, -spacing);
    return s;
}

}  // namespace

void scaleFromData(PlotScale& scale, const OrdinateVector& values) {
    int count =
        scale.count < 1 ? 1 : (scale.count > kMaxOrdinate + 1 ? kMaxOrdinate + 1 : scale.count);
    double largest = values[0];
    double smallest = values[0];
    for (int i = 1; i < count; ++i) {
        largest = maxReal(largest, values[i]);
        smallest = minReal(smallest, values[i]);
    }
    scale.xMin = 0.0;
    scale.xMax = count - 1;
    scale.xLeft = 0.0;
    scale.xRight = count - 1;
    scale.yMax = largest;
    scale.yMin = smallest;
    scale.yTop = largest + 0.2 * (largest - smallest);
    scale.yBottom = smallest - 0.2 * (largest - smallest);
}

void drawTicks(RasterWindow& window, std::int16_t x0, std::int16_t y0, std::string_view axis,
               double valueStep, double firstValue, double lastValue, double pixelStep) {
    bool yAxis = axis == "yAxis";
    double v = firstValue;
    double fx = x0;
    double fy = y0;
    int x = x0;
    int y = y0;
    for (int ticks = 0; std::fabs(lastValue) >= std::fabs(v) && ticks < kMostTicks; ++ticks) {
        drawTick(window, x, y, yAxis, formatAxisNumber(v));
        if (yAxis) {
            fy -= pixelStep;
            y = roundToPixel(fy);
        } else {
            fx += pixelStep;
            x = roundToPixel(fx);
        }
        v += valueStep;
    }
}

void drawAxes(RasterWindow& window, PlotScale& scale, PageLayout& frame) {
    drawRectangle(window, frame.x1, frame.y1, frame.x2, frame.y2);
    double y1 = scale.yMax;
    double y0 = scale.yMin;
    VerticalScale vertical;
    if (y0 < 0.0) {
        vertical = drawStraddlingScale(window, frame, y0, y1);
    } else if (bandFits(frame, y0, y1)) {
        vertical = drawBandScale(window, frame, y0, y1);
    } else {
        vertical = drawPositiveScale(window, frame, y1);
    }
    scale.yTop = vertical.hi;
    scale.yBottom = vertical.lo;
    scale.xLeft = scale.xMin;
    scale.xRight = scale.xMax;
    double step = niceTickStep(scale.xMax);
    drawTicks(window, frame.x1, frame.y2, "xAxis", step, 0.0, scale.xMax,
              step / scale.xMax * frameWidth(frame));
    frame.originX = frame.x1;
    frame.originY = static_cast<std::int16_t>(vertical.originY);
}

void drawSpectrumAxes(RasterWindow& window, PlotScale& scale, PageLayout& frame) {
    drawRectangle(window, frame.x1, frame.y1, frame.x2, frame.y2);
    VerticalScale vertical = drawPositiveScale(window, frame, scale.yMax);
    scale.yTop = vertical.hi;
    scale.yBottom = 0.0;
    scale.xLeft = scale.xMin;
    scale.xRight = scale.xMax;
    frame.originX = frame.x1;
    frame.originY = frame.y2;
}

void drawFrequencyLabels(RasterWindow& window, const PageLayout& frame) {
    const int row = frame.y2 + kXLabelDrop;
    const double w = frameWidth(frame);
    const int quarter = frame.x1 + roundToPixel(w / 4.0);
    const int half = frame.x1 + roundToPixel(w / 2.0);
    const int threeQuarters = frame.x2 - roundToPixel(w / 4.0);
    const struct {
        int x;
        int labelShift;  // pixels from the tick to the label's left end
        std::string_view label;
        bool tick;
    } marks[] = {
        {frame.x1, -2, "0", false},
        {quarter, -8, kPiQuarter, true},
        {half, -8, kPiHalf, true},
        {threeQuarters, -12, kThreePiQuarters, true},
        {frame.x2, -2, kPi, false},
    };
    for (const auto& mark : marks) {
        if (mark.tick) drawLine(window, mark.x, frame.y2, mark.x, frame.y2 - kTickLength);
        moveTo(window, mark.x + mark.labelShift, row);
        outText(window, mark.label);
    }
}

}  // namespace kaldervine
