// The curves and lines of the screen figures. Pixel rows grow downward; W and H are the
// frame's width and height in pixels.
#include "screen/curves.h"

#include <algorithm>

#include "geometry/figure_geometry.h"
#include "geometry/pixel_rounding.h"
#include "numerics/process/arma_spectrum.h"

namespace kaldervine {
namespace {

// Turns ordinates and model values into pixel strokes inside a frame that the axis routines have
// already scaled. The two curve routines share one column-by-column pen walk and differ in the row
// mapping they hand it; bars and straight lines are drawn directly. Ordinates are divided by yTop
// - yBottom, so the scale must be set first, with the two unequal.
constexpr int kBarThickness = 3;

// The ordinate vector holds columns 0..300; a wider frame draws its first 301 columns.
int lastColumn(int columns) {
    // Keeps the index inside the vector: 256 stays 256, 400 becomes 300, and a negative width
    // still leaves column 0.
    return std::clamp(columns, 0, kMaxOrdinate);
}

// Connects the points (x1 + i, row(values[i])), i = 0..last, raised to the top edge y1.
template <typename RowOf>
void drawColumns(RasterWindow& window, int firstColumn, int last, int top,
                 const OrdinateVector& values, RowOf row) {
    for (int i = 0; i <= last; ++i) {
        int x = firstColumn + i;
        // The larger row is the lower one on screen: with the top edge at 40, row 25 becomes 40.
        int y = std::max(row(values[i]), top);
        if (i == 0) {
            moveTo(window, x, y);
        } else {
            lineTo(window, x, y);
        }
    }
}

}  // namespace

void drawCurve(RasterWindow& window, const PlotScale& scale, const PageLayout& frame,
               const OrdinateVector& values) {
    const double d = scale.yTop - scale.yBottom;
    const double h = frame.y2 - frame.y1;
    // With a range of 2 over 200 rows, 0.5 lands 50 rows above originY.
    drawColumns(window, frame.originX, lastColumn(frame.x2 - frame.x1), frame.y1, values,
                [&](double v) { return frame.originY - roundToPixel(h / d * v); });
}

void drawOrdinateBars(RasterWindow& window, std::int16_t n, const PlotScale& scale,
                      const PageLayout& frame, const RealVector& r) {
    const double d = scale.yTop - scale.yBottom;
    const double h = frame.y2 - frame.y1;
    const int w = frame.x2 - frame.x1;
    const int lags = std::min<int>(n, kMaxLag);
    setLineThickness(window, kBarThickness);
    for (int k = 1; k <= lags; ++k) {
        // The spacing follows the full n even when the loop stops at kMaxLag.
        int x = frame.x1 + barOffset(k, n, w);
        int y = frame.originY - roundToPixel(h / d * r[k]);
        drawLine(window, x, frame.originY, x, y);
    }
    // The line routines below set no thickness of their own.
    setLineThickness(window, 1);
}

void drawBandLimitedCurve(RasterWindow& window, const ArmaModel& model, const PlotScale& scale,
                          const PageLayout& frame, const OrdinateVector& values) {
    const double d = scale.yTop - scale.yBottom;
    const double h = frame.y2 - frame.y1;
    drawColumns(window, frame.x1, lastColumn(bandLimitAbscissa(frame, model.bandLimitDegrees)),
                frame.y1, values,
                [&](double v) { return roundToPixel(frame.y2 - h * (v - scale.yBottom) / d); });
}

void drawBandLimitLine(RasterWindow& window, const PageLayout& frame, const ArmaModel& model) {
    // The same offset ends drawBandLimitedCurve, so line and curve meet in one column, up to
    // offset 300.
    int x = frame.x1 + bandLimitAbscissa(frame, model.bandLimitDegrees);
    drawLine(window, x, frame.y1, x, frame.y2);
}

void drawNoiseLevel(RasterWindow& window, const ArmaModel& model, const PlotScale& scale,
                    const PageLayout& frame) {
    const double level = noiseDensity(model.noiseVariance, frame.y2 - frame.y1);
    // The frame height already went into noiseDensity, so only the range is divided out here.
    int y = frame.y2 - roundToPixel(level / (scale.yTop - scale.yBottom));
    drawLine(window, frame.x1, y, frame.x2, y);
}

}  // namespace kaldervine
