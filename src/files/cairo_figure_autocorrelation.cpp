// The autocorrelation figures on a Cairo page.
#include "files/cairo_figure_autocorrelation.h"

#include <vector>

#include "files/cairo_axes.h"
#include "files/cairo_figure_legend.h"
#include "geometry/axis_numbers.h"
#include "geometry/figure_geometry.h"

namespace kaldervine {
namespace {

constexpr int kCurveIntervals = 256;  // one ordinate per point of the 256-point frame

// The panel and its axes: lags 0..xMax, the ordinates of the figure geometry's range.
CairoPanel drawLagAxes(CairoPage& page, const PageLayout& frame, const PlotScale& scale) {
    // The ranges are filled in before any axis is drawn, because the ticks and the guide are
    // placed through them; xLeft keeps its 0, so xMax must be above 0.
    CairoPanel panel = framePanel(frame, 0.0);
    const VerticalRange range = verticalRange<double>(scale.yMin, scale.yMax, panel.height);
    panel.xRight = scale.xMax;
    panel.yBottom = range.lo;
    panel.yTop = range.hi;
    // The ticks use the same lo, hi and step as the panel's range, so labels and curves share one
    // scale.
    drawPanelAxes(page, panel, stepTicks(0.0, scale.xMax, niceTickStep(scale.xMax)),
                  stepTicks(range.lo, range.hi, range.step), kLagTitle, kAutocorrelationTitle);
    // The zero line is drawn only for the kind of range that crosses zero.
    if (range.kind == VerticalKind::acrossZero) drawHorizontalGuide(page, panel, 0.0, kFrameStroke);
    return panel;
}

}  // namespace

void drawCairoAutocorrelationBars(CairoPage& page, const PageLayout& frame, const PlotScale& scale,
                                  const OrdinateVector& curve, std::int16_t n,
                                  const RealVector& r) {
    const CairoPanel panel = drawLagAxes(page, frame, scale);
    // Starts at lag 1, leaving lag 0 without a bar. The index into r is the lag itself, so r must
    // reach index n.
    for (int k = 1; k <= n; ++k) {
        drawPanelBar(page, panel, k, r[static_cast<std::size_t>(k)], kBarStroke);
    }
    // Drawn after the bars so that the curve lies over them. It reads curve[0] to curve[256],
    // spread evenly from lag 0 to xMax.
    drawPanelCurve(page, panel, curve, kCurveIntervals, 0.0, scale.xMax, kProcessStroke);
    drawLegend(page, panel,
               {{"Process: continuous autocorrelation", kProcessStroke, LegendMark::line},
                {"Process: autocorrelations at whole lags", kBarStroke, LegendMark::bar}});
}

void drawCairoAutocorrelationComparison(CairoPage& page, const PageLayout& frame,
                                        const PlotScale& scale, const OrdinateVector& process,
                                        const OrdinateVector& estimate, int sampleRate,
                                        const ArmaModel& estimated) {
    const CairoPanel panel = drawLagAxes(page, frame, scale);
    drawPanelCurve(page, panel, process, kCurveIntervals, 0.0, scale.xMax, kProcessStroke);
    // Both curves use one panel and the same 257 abscissas, so they can be compared lag by lag;
    // the estimate comes second and lies on top where they meet.
    drawPanelCurve(page, panel, estimate, kCurveIntervals, 0.0, scale.xMax, kEstimateStroke);
    drawLegend(page, panel,
               {{processLegend(sampleRate), kProcessStroke, LegendMark::line},
                {estimateLegend(estimated), kEstimateStroke, LegendMark::line}});
}

}  // namespace kaldervine
