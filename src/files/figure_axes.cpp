// Axes of the figure files: the ranges and label places of the shared figure geometry, formed
// in extended precision, written as lines of PostScript that call the label procedures of the
// header. Positions in points, heights upward from the frame's lower edge at 0.
#include "files/figure_axes.h"

#include <cmath>

#include "files/figure_text.h"
#include "geometry/axis_numbers.h"
#include "geometry/figure_geometry.h"
#include "geometry/pixel_rounding.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// One "x y (label) procedure" line per tick of the run, positions r:width:2.
void writeTickRun(std::string& file, const TickRun& run, std::string_view procedure, int width) {
    forEachTick(run, [&](double v, double x, double y) {
        writeFigureLine(file, fixedText(x, width, 2) + "  " + fixedText(y, width, 2) + "  (" +
                                  formatAxisNumber(v) + ") " + std::string(procedure));
    });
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

// Across zero: the zero line (only added to the path: the next "stroke" draws it) and the two
// runs from it, spaced by the points from the zero line to the edge of the longer side. Both
// runs start at the zero line, so its label line is written twice.
void writeAcrossZero(std::string& file, const VerticalRange& range, const PageLayout& frame,
                     double y0) {
    const double X1 = frame.x1, Y1 = frame.y1, X2 = frame.x2, Y2 = frame.y2;
    const double p =
        range.upperLonger
            ? static_cast<double>((static_cast<long double>(Y2) - y0) * range.step / range.hi)
            : static_cast<double>((static_cast<long double>(y0) - Y1) * range.step /
                                  std::fabs(range.lo));
    if (frame.showYScale && frame.showYLabels && frame.showXScale) {
        writeFigureLine(file, pointText(X1, y0) + "  moveto");
        writeFigureLine(file, pointText(X2, y0) + "  lineto");
    }
    if (frame.showYScale && frame.showYLabels) {
        writeTicks(file, "yAxis", X1, y0, range.step, 0.0, range.hi, p);
        writeTicks(file, "yAxis", X1, y0, -range.step, 0.0, range.lo, -p);
    }
}

}  // namespace

void writeTicks(std::string& file, std::string_view axis, double x0, double y0, double valueStep,
                double firstValue, double lastValue, double pointStep) {
    const bool horizontal = axis == "xAxis";
    TickRun run{.x = x0, .y = y0, .valueStep = valueStep, .first = firstValue, .last = lastValue};
    if (horizontal) {
        run.dx = pointStep;
    } else {
        run.dy = pointStep;
    }
    writeTickRun(file, run, horizontal ? "showxhatch" : "showyhatch", 5);
}

void writeSpectrumTicks(std::string& file, std::int16_t x0, std::int16_t y0, double valueStep,
                        double firstValue, double lastValue, double pointStep) {
    const TickRun run{.x = static_cast<double>(x0),
                      .y = static_cast<double>(y0),
                      .dy = pointStep,
                      .valueStep = valueStep,
                      .first = firstValue,
                      .last = lastValue};
    writeTickRun(file, run, "showyhatch", 3);
}

void writeAxes(std::string& file, PlotScale& scale, PageLayout& frame) {
    const double X1 = frame.x1, Y1 = frame.y1, X2 = frame.x2, Y2 = frame.y2;
    if (frame.showYLabels) writeFont(file);
    if (frame.showFrame) writeFrame(file, X1, Y1, X2, Y2);
    const VerticalRange range = verticalRange<long double>(scale.yMin, scale.yMax, Y2 - Y1);
    const double y0 = Y1 - range.depth;
    if (range.kind == VerticalKind::acrossZero) {
        writeAcrossZero(file, range, frame, y0);
    } else if (frame.showYScale && frame.showYLabels) {
        writeTicks(file, "yAxis", X1, Y1, range.step, range.lo, range.hi, range.spacing);
    }
    writeFigureLines(file, {"stroke", "newpath"});

    const double x0 = X1;
    if (frame.showXScale) {
        double step = niceTickStep(scale.xMax);
        double p = static_cast<double>((static_cast<long double>(X2) - x0) * step / scale.xMax);
        writeTicks(file, "xAxis", x0, Y1, step, 0.0, scale.xMax, p);
        writeFigureLine(file, "stroke");
    }
    // Held within the 16-bit range (and 0 for a scale that is not a number), as on screen.
    storePlottedRange(scale, frame, range, static_cast<std::int16_t>(roundToPixel(x0)),
                      static_cast<std::int16_t>(roundToPixel(y0)));
}

void writeSpectrumAxes(std::string& file, PlotScale& scale, PageLayout& frame) {
    writeFont(file);
    writeFigureLine(file, integerText(frame.x1, 2) + "  " + integerText(frame.y1, 2) + "  moveto");
    writeFigureLine(file, integerText(frame.x1, 2) + "  " + integerText(frame.y2, 3) + "  lineto");
    writeFigureLine(file, integerText(frame.x2, 3) + "  " + integerText(frame.y2, 3) + "  lineto");
    writeFigureLine(file, integerText(frame.x2, 2) + "  " + integerText(frame.y1, 3) + "  lineto");
    writeFigureLines(file, {"closepath", "stroke", "newpath"});

    // A spectrum is never negative: yMin is not consulted.
    const VerticalRange range = spectrumRange<long double>(scale.yMax, frame.y2 - frame.y1);
    writeSpectrumTicks(file, frame.x1, frame.y1, range.step, 0.0, range.hi, range.spacing);
    writeFigureLines(file, {"stroke", "newpath"});
    storePlottedRange(scale, frame, range, frame.x1, frame.y1);
}

void writeFrequencyLabels(std::string& file, const PageLayout& frame) {
    for (const FrequencyMark& mark : kFrequencyMarks) {
        const MarkPlace place = frequencyMarkPlace(mark, frame.x2 - frame.x1);
        const double x = place.fromRight ? frame.x2 - place.offset : frame.x1 + place.offset;
        // Every label gets its tick from showxhatch, the frame's edges included.
        writeFigureLine(
            file, pointText(x, frame.y1) + "  (" + frequencyLabel(mark, "p") + ") showxhatch");
    }
    writeFigureLines(file, {"stroke", "newpath"});
}

}  // namespace kaldervine
