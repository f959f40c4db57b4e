// The scales of the screen figures: data ranges, tick runs, autocorrelation and spectrum axes,
// frequency labels. Pixel rows grow downward; W and H are the frame's width and height. The
// ranges and label places come from the shared figure geometry, formed in double.
#include "screen/axes.h"

#include <array>
#include <cmath>
#include <string>

#include "geometry/axis_numbers.h"
#include "geometry/axis_titles.h"
#include "geometry/figure_geometry.h"
#include "geometry/pixel_rounding.h"
#include "platform/font8x8.h"
#include "records/complex.h"

namespace kaldervine {
namespace {

constexpr int kTickLength = 5;
constexpr int kYLabelGap = 15;   // between a vertical-axis label's right end and its tick
constexpr int kYLabelRise = 4;   // rows from a vertical-axis tick up to its label's top: the
                                 // 8-row label stands centred on its tick
constexpr int kXLabelDrop = 20;  // rows from the bottom edge down to the horizontal labels

constexpr int kXTitleDrop = 36;    // rows from the bottom edge down to the abscissa's title
constexpr int kYTitleRise = 16;    // rows from the top edge up to the ordinate's title
constexpr int kPromptBottom = 20;  // the continue prompt's rows end above this one

// Pixels from each frequency mark (kFrequencyMarks) to its label's left end.
constexpr std::array<int, kFrequencyMarks.size()> kFrequencyLabelShift = {-2, -8, -8, -12, -2};

double frameWidth(const PageLayout& frame) {
    return frame.x2 - frame.x1;
}
double frameHeight(const PageLayout& frame) {
    return frame.y2 - frame.y1;
}

void drawTick(RasterWindow& window, int x, int y, bool yAxis, std::string_view label) {
    int w = textWidth(window, label);
    if (yAxis) {
        moveTo(window, x - (w + kYLabelGap), y - kYLabelRise);
        outText(window, label);
        drawLine(window, x, y, x + kTickLength, y);
    } else {
        moveTo(window, x - roundToPixel(w / 2.0), y + kXLabelDrop);
        outText(window, label);
        drawLine(window, x, y, x, y - kTickLength);
    }
}

// Labels up the left edge from the bottom one, for the ranges that start there.
void drawLabelsFromBottom(RasterWindow& window, const PageLayout& frame,
                          const VerticalRange& range) {
    drawTicks(window, frame.x1, frame.y2, "yAxis", range.step, range.lo, range.hi, range.spacing);
}

// Across zero: the zero line inside the frame and the labels up and down from it, spaced by
// the pixels from the zero row to the edge of the longer side.
void drawAcrossZero(RasterWindow& window, const PageLayout& frame, const VerticalRange& range,
                    int zeroRow) {
    drawLine(window, frame.x1, zeroRow, frame.x2, zeroRow);
    const double spacing = range.upperLonger
                               ? range.step / range.hi * (zeroRow - frame.y1)
                               : range.step / std::fabs(range.lo) * (frame.y2 - zeroRow);
    auto zeroRowPixel = static_cast<std::int16_t>(zeroRow);
    drawTicks(window, frame.x1, zeroRowPixel, "yAxis", range.step, 0.0, range.hi, spacing);
    drawTicks(window, frame.x1, zeroRowPixel, "yAxis", -range.step, 0.0, range.lo, -spacing);
}

// The abscissa's title centred below the labels; the ordinate's above the frame's top left
// corner, where the window has room for it below the continue prompt.
void drawAxisTitle(RasterWindow& window, const PageLayout& frame, std::string_view title,
                   bool abscissa) {
    if (abscissa) {
        const int row = frame.y2 + kXTitleDrop;
        if (row + kGlyphSize > maxY(window)) return;
        moveTo(window, (frame.x1 + frame.x2) / 2 - textWidth(window, title) / 2, row);
    } else {
        const int row = frame.y1 - kYTitleRise;
        if (row < kPromptBottom) return;
        moveTo(window, frame.x1 - textWidth(window, "0.25") - kYLabelGap, row);
    }
    outText(window, title);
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
    const bool yAxis = axis == "yAxis";
    // Rows grow downward, so a run up the vertical axis steps to smaller rows.
    TickRun run{.x = static_cast<double>(x0),
                .y = static_cast<double>(y0),
                .valueStep = valueStep,
                .first = firstValue,
                .last = lastValue};
    if (yAxis) {
        run.dy = -pixelStep;
    } else {
        run.dx = pixelStep;
    }
    forEachTick(run, [&](double v, double x, double y) {
        drawTick(window, roundToPixel(x), roundToPixel(y), yAxis, formatAxisNumber(v));
    });
}

void drawAxes(RasterWindow& window, PlotScale& scale, PageLayout& frame) {
    drawRectangle(window, frame.x1, frame.y1, frame.x2, frame.y2);
    const VerticalRange range = verticalRange<double>(scale.yMin, scale.yMax, frameHeight(frame));
    const int zeroRow = frame.y2 + roundToPixel(range.depth);
    if (range.kind == VerticalKind::acrossZero) {
        drawAcrossZero(window, frame, range, zeroRow);
    } else {
        drawLabelsFromBottom(window, frame, range);
    }
    storePlottedRange(scale, frame, range, frame.x1, static_cast<std::int16_t>(zeroRow));
    double step = niceTickStep(scale.xMax);
    drawTicks(window, frame.x1, frame.y2, "xAxis", step, 0.0, scale.xMax,
              step / scale.xMax * frameWidth(frame));
    drawAxisTitle(window, frame, kAutocorrelationTitle, false);
    drawAxisTitle(window, frame, kLagTitle, true);
}

void drawSpectrumAxes(RasterWindow& window, PlotScale& scale, PageLayout& frame) {
    drawRectangle(window, frame.x1, frame.y1, frame.x2, frame.y2);
    const VerticalRange range = spectrumRange<double>(scale.yMax, frameHeight(frame));
    drawLabelsFromBottom(window, frame, range);
    storePlottedRange(scale, frame, range, frame.x1, frame.y2);
    drawAxisTitle(window, frame, kDensityTitle, false);
}

void drawFrequencyLabels(RasterWindow& window, const PageLayout& frame) {
    const int row = frame.y2 + kXLabelDrop;
    for (std::size_t i = 0; i < kFrequencyMarks.size(); ++i) {
        const FrequencyMark& mark = kFrequencyMarks[i];
        const MarkPlace place = frequencyMarkPlace(mark, frameWidth(frame));
        const int x = place.fromRight ? frame.x2 - roundToPixel(place.offset)
                                      : frame.x1 + roundToPixel(place.offset);
        // The frame's edges stand at 0 and pi: only the inner marks get a tick.
        if (!onFrameEdge(mark)) drawLine(window, x, frame.y2, x, frame.y2 - kTickLength);
        moveTo(window, x + kFrequencyLabelShift[i], row);
        outText(window, frequencyLabel(mark, std::string(1, kPiGlyph)));
    }
    drawAxisTitle(window, frame, kFrequencyTitle, true);
}

}  // namespace kaldervine
