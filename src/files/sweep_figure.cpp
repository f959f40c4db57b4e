// The sweep figure on a Cairo page (points, y downward): the variance panel on the left with
// its legend above, the pole-zero diagram on the right with its legend above.
#include "files/sweep_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/cairo_axes.h"
#include "files/cairo_figure_legend.h"
#include "files/cairo_figure_pole_zero.h"
#include "geometry/axis_numbers.h"
#include "geometry/pole_zero_layout.h"

namespace kaldervine {
namespace {

constexpr double kPanelSize = 240.0;   // the side of the variance panel and the diagram, points
constexpr double kPanelsApart = 48.0;  // from the variance panel to the diagram's axis, points
constexpr int kMostDecades = 8;        // the variance axis reaches at most this far down
constexpr std::size_t kMostPairNames = 12;     // more lines are told apart by colour alone
constexpr std::int16_t kMostRateNames = 12;    // more rates: the first and the last named
constexpr double kLikelihoodLightening = 0.5;  // towards white, the likelihood fit's marks

constexpr std::string_view kRateTitle = "Sampling rate (observations per unit of time)";
constexpr std::string_view kVarianceTitle = "One-step prediction variance / process variance";
// The variance axis keeps a twentieth of a decade clear of the extreme variances, so that no
// line runs along the frame.
constexpr double kDecadeClearance = 1.1220184543019633;  // 10 to the power 0.05
constexpr double kRateKeyGap = 24.0;  // from the diagram's reach to the rate key, points

// A colour of the rate scale, blue at the first rate to red at the last.
Rgb rateColour(const SweepFigure& figure, std::int16_t rate) {
    const int span = figure.lastRate - figure.firstRate;
    const double t = span > 0 ? static_cast<double>(rate - figure.firstRate) / span : 0.0;
    return {t, 0.25 * (1.0 - std::fabs(2.0 * t - 1.0)), 1.0 - t};
}

// Ten colours for the order pairs, cycled.
Rgb pairColour(std::size_t index) {
    constexpr std::array<Rgb, 10> kPalette = {{{0.12, 0.47, 0.71},
                                               {1.0, 0.5, 0.05},
                                               {0.17, 0.63, 0.17},
                                               {0.84, 0.15, 0.16},
                                               {0.58, 0.4, 0.74},
                                               {0.55, 0.34, 0.29},
                                               {0.89, 0.47, 0.76},
                                               {0.5, 0.5, 0.5},
                                               {0.74, 0.74, 0.13},
                                               {0.09, 0.75, 0.81}}};
    return kPalette[index % kPalette.size()];
}

// A fit's line in the pair's colour: solid for the autocovariances, dashed for the likelihood.
CairoStroke curveStroke(Rgb colour, bool likelihood) {
    CairoStroke stroke = likelihood ? kEstimateStroke : kProcessStroke;
    stroke.colour = colour;
    return stroke;
}

bool shownVariance(double variance) {
    return variance > 0.0 && std::isfinite(variance);
}

// The variance panel's frame, its data ranges holding every variance shown, and its axes.
CairoPanel drawVarianceAxes(CairoPage& page, const SweepFigure& figure) {
    double least = std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (const SweepCurve& curve : figure.curves) {
        for (const auto& point : curve.points) {
            if (!shownVariance(point[1])) continue;
            least = std::min(least, point[1]);
            largest = std::max(largest, point[1]);
        }
    }
    if (largest == 0.0) least = largest = 1.0;
    const DecadeRange range =
        decadeRange(least / kDecadeClearance, largest * kDecadeClearance, kMostDecades);
    CairoPanel panel{0.0,
                     0.0,
                     kPanelSize,
                     kPanelSize,
                     static_cast<double>(figure.firstRate),
                     static_cast<double>(figure.lastRate),
                     range.bottom,
                     range.top,
                     true};
    // A single rate stands in the middle of a panel one rate wide.
    if (figure.lastRate <= figure.firstRate) {
        panel.xLeft -= 0.5;
        panel.xRight += 0.5;
    }
    const double span = panel.xRight - panel.xLeft;
    // Every rate while there are few, else a nice step of whole rates.
    const double step = span <= kMostRateNames ? 1.0 : std::max(1.0, niceTickStep(span));
    drawPanelAxes(page, panel, stepTicks(std::ceil(panel.xLeft), panel.xRight, step),
                  decadeTicks(range), kRateTitle, kVarianceTitle);
    return panel;
}

// The order pairs in their colours while there are few enough, then the two fits' dashes.
std::vector<LegendEntry> varianceLegend(const SweepFigure& figure) {
    std::vector<LegendEntry> entries;
    bool fits[2] = {false, false};
    const bool named = !figure.curves.empty() && figure.curves.back().pairIndex < kMostPairNames;
    for (std::size_t i = 0; i < figure.curves.size(); ++i) {
        const SweepCurve& curve = figure.curves[i];
        fits[curve.likelihood ? 1 : 0] = true;
        if (!named || (i > 0 && figure.curves[i - 1].pairIndex == curve.pairIndex)) continue;
        entries.push_back({curve.label, curveStroke(pairColour(curve.pairIndex), false)});
    }
    for (const bool likelihood : {false, true}) {
        if (!fits[likelihood ? 1 : 0]) continue;
        std::string text(fitPhrase(likelihood));
        text[0] = 'F';
        entries.push_back({text, curveStroke(kAxisColour, likelihood)});
    }
    return entries;
}

void drawVariancePanel(CairoPage& page, const SweepFigure& figure) {
    const CairoPanel panel = drawVarianceAxes(page, figure);
    for (const SweepCurve& curve : figure.curves) {
        std::vector<PanelPoint> points;
        for (const auto& point : curve.points) {
            const double shown =
                shownVariance(point[1]) ? point[1] : std::numeric_limits<double>::quiet_NaN();
            points.push_back({point[0], shown});
        }
        drawPanelPolyline(page, panel, points,
                          curveStroke(pairColour(curve.pairIndex), curve.likelihood));
    }
    drawLegend(page, panel, varianceLegend(figure));
}

Rgb lightened(Rgb colour) {
    const auto toWhite = [](double c) { return c + (1.0 - c) * kLikelihoodLightening; };
    return {toWhite(colour.red), toWhite(colour.green), toWhite(colour.blue)};
}

CairoStroke markStroke(Rgb colour) {
    CairoStroke stroke = kProcessStroke;
    stroke.colour = colour;
    stroke.width = 0.9;
    return stroke;
}

// The marks' kinds.
std::vector<LegendEntry> markLegend(const SweepFigure& figure) {
    const CairoStroke black = markStroke(kAxisColour);
    std::vector<LegendEntry> entries = {
        {"Fitted pole", black, LegendMark::cross},
        {"Fitted zero", black, LegendMark::hollowCircle},
        {"Pole of the process at the rate (effective pole)", black, LegendMark::disc}};
    const bool likelihood = std::any_of(figure.fitted.begin(), figure.fitted.end(),
                                        [](const SweepRoot& root) { return root.likelihood; });
    if (likelihood) {
        entries.push_back({"Lighter: " + std::string(fitPhrase(true)), markStroke(lightened({})),
                           LegendMark::cross});
    }
    return entries;
}

// The rates' colours, every rate while there are few, else the first and the last.
std::vector<LegendEntry> rateLegend(const SweepFigure& figure) {
    std::vector<LegendEntry> entries;
    const int count = figure.lastRate - figure.firstRate + 1;
    for (int rate = figure.firstRate; rate <= figure.lastRate; ++rate) {
        const bool end = rate == figure.firstRate || rate == figure.lastRate;
        if (count > kMostRateNames && !end) continue;
        const auto r = static_cast<std::int16_t>(rate);
        entries.push_back(
            {"Rate " + std::to_string(rate), markStroke(rateColour(figure, r)), LegendMark::disc});
    }
    return entries;
}

void drawDiagramPanel(CairoPage& page, const SweepFigure& figure) {
    const double unit = kPanelSize / (2.0 * kDiagramReach);
    const PoleZeroDiagram diagram{kPanelSize + kPanelsApart + kDiagramReach * unit,
                                  kPanelSize / 2.0, unit};
    drawPoleZeroPlane(page, diagram, "Fitted models by rate");
    // The process's poles under the fitted marks, which gather round them.
    for (const SweepRoot& root : figure.effectivePoles) {
        drawPoleZeroMark(page, diagram, {root.re, root.im}, LegendMark::disc,
                         markStroke(rateColour(figure, root.rate)));
    }
    for (const SweepRoot& root : figure.fitted) {
        const Rgb colour = rateColour(figure, root.rate);
        drawPoleZeroMark(page, diagram, {root.re, root.im},
                         root.zero ? LegendMark::hollowCircle : LegendMark::cross,
                         markStroke(root.likelihood ? lightened(colour) : colour));
    }
    drawPoleZeroLegend(page, diagram, markLegend(figure));
    // The rate key stands beside the diagram, its last rate level with the diagram's foot.
    CairoPanel key;
    key.left = diagram.centreX + kDiagramReach * unit + kRateKeyGap;
    key.top = diagram.centreY + kDiagramReach * unit;
    drawLegend(page, key, rateLegend(figure));
}

}  // namespace

bool renderSweepFigure(const SweepFigure& figure, SweepFigureForm form, std::string& bytes,
                       std::string& reason) {
    const CairoOutput output = form == SweepFigureForm::Pdf ? CairoOutput::pdf : CairoOutput::svg;
    CairoRendering rendering =
        renderCairoFigure(output, "The sweep: prediction variance and fitted roots by rate",
                          [&figure](CairoPage& page) {
                              drawVariancePanel(page, figure);
                              drawDiagramPanel(page, figure);
                          });
    // The sweep figure is the last thing a run draws.
    releaseCairoFontCaches();
    bytes = std::move(rendering.bytes);
    reason = std::move(rendering.reason);
    if (!rendering.ok) bytes.clear();
    return rendering.ok;
}

}  // namespace kaldervine
