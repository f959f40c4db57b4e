// The pole-zero diagrams on a Cairo page. Positions in units of the plane, imaginary part
// upward; on the page y grows downward.
#include "files/cairo_figure_pole_zero.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/cairo_axes.h"
#include "files/cairo_figure_legend.h"
#include "geometry/pole_zero_layout.h"
#include "numerics/process/effective_poles.h"

namespace kaldervine {
namespace {

// Draws one or two pole-zero diagrams by mapping points of the complex plane to page points
// through a centre and a unit. The first diagram is centred on the page origin and the second to
// its right, so much of the drawing has negative coordinates; the output page is later shifted to
// fit the ink. Within a diagram the axes and circle come first and the root marks over them, since
// each mark's white halo must cover the lines beneath. The legend is placed last, from the left
// diagram's position.
constexpr double kDiagramsApart = 2.9;  // units from one diagram's centre to the next
constexpr double kHaloWidth = 3.4;      // the white line under every mark, points
constexpr double kLabelDrop = 14.0;     // from the diagram's lower end to its label's baseline
constexpr double kLegendRise = 14.0;    // from the diagram's upper end to the legend's frame
// The two diagrams side by side are at most about 300 points wide, as wide as the ordinary
// figures, so that they fit a page's text width: the unit is held to 52 points.
constexpr double kWidestPairUnit = 52.0;

double pageX(const PoleZeroDiagram& d, Complex z) {
    return d.centreX + d.unit * z.re;
}
// The minus sign turns the plane's upward imaginary axis into the page's downward y: with centreY
// 0 and unit 52, the point i lands at y = -52, above the centre.
double pageY(const PoleZeroDiagram& d, Complex z) {
    return d.centreY - d.unit * z.im;
}

// Roots are stored from index 1, so element 0 is not read. The clamp keeps a bad order from
// indexing past kMaxRoots, and an order of 0 or less draws nothing. Poles follow zeros, so a cross
// stays visible where the two coincide.
void drawRoots(CairoPage& page, const PoleZeroDiagram& d, const ArmaModel& model,
               const CairoStroke& stroke) {
    for (int k = 1; k <= std::clamp<int>(model.maOrder, 0, kMaxRoots); ++k) {
        drawPoleZeroMark(page, d, model.zeros[static_cast<std::size_t>(k)],
                         LegendMark::hollowCircle, stroke);
    }
    for (int k = 1; k <= std::clamp<int>(model.arOrder, 0, kMaxRoots); ++k) {
        drawPoleZeroMark(page, d, model.poles[static_cast<std::size_t>(k)], LegendMark::cross,
                         stroke);
    }
}

// The effective poles are derived from the specified model and drawn in the process's stroke,
// although they appear in the estimate's diagram.
void drawEffectivePoles(CairoPage& page, const PoleZeroDiagram& d, const ArmaModel& specified) {
    ComplexVector effective{};
    effectivePolesCartesian(specified, effective);
    for (int k = 1; k <= std::clamp<int>(specified.arOrder, 0, kMaxRoots); ++k) {
        drawPoleZeroMark(page, d, effective[static_cast<std::size_t>(k)], LegendMark::disc,
                         kProcessStroke);
    }
}

// Lists only the kinds of root that a model's orders say it has. The order of the entries is that
// of the legend.
std::vector<LegendEntry> rootLegend(const ArmaModel& specified, const ArmaModel* estimated) {
    std::vector<LegendEntry> entries;
    if (specified.arOrder > 0) {
        entries.push_back({"Pole of the process", kProcessStroke, LegendMark::cross});
    }
    if (specified.maOrder > 0) {
        entries.push_back({"Zero of the process", kProcessStroke, LegendMark::hollowCircle});
    }
    if (estimated == nullptr) return entries;
    if (estimated->arOrder > 0) {
        entries.push_back({"Pole of the estimated model", kEstimateStroke, LegendMark::cross});
    }
    if (estimated->maOrder > 0) {
        entries.push_back(
            {"Zero of the estimated model", kEstimateStroke, LegendMark::hollowCircle});
    }
    // The discs are drawn only in the second diagram and only for a process with poles, so both
    // returns must come before this entry.
    if (specified.arOrder == 0) return entries;
    entries.push_back({"Pole of the process at rate " + std::to_string(specified.sampleRate) +
                           " (effective pole)",
                       kProcessStroke, LegendMark::disc});
    return entries;
}

}  // namespace

// Draws the mark twice, first wide and white, then in its own stroke, so the lines beneath stop
// short of it.
void drawPoleZeroMark(CairoPage& page, const PoleZeroDiagram& d, Complex root, LegendMark mark,
                      const CairoStroke& stroke) {
    const RootPlace place = placeRoot(root);
    CairoStroke halo = stroke;
    halo.colour = {1.0, 1.0, 1.0};
    // A process stroke of 1.3 points gives a halo line of 4.7, which leaves 1.7 points of white on
    // either side of the mark's line.
    halo.width = stroke.width + kHaloWidth;
    const double x = pageX(d, place.point);
    const double y = pageY(d, place.point);
    // A hollow circle gets a disc as its halo, so that the unit circle does not show through its
    // middle.
    drawLegendMark(page, mark == LegendMark::cross ? mark : LegendMark::disc, halo, x, y);
    drawLegendMark(page, mark, stroke, x, y);
    if (!place.beyondReach) return;
    // The arrowhead is worked out in plane units from the placed point, not the root itself, so
    // its corners go through the same mapping as the mark.
    const OutwardArrowhead head = outwardArrowhead(place.point);
    setStroke(page.cr, stroke);
    cairo_move_to(page.cr, pageX(d, head.leftBarb), pageY(d, head.leftBarb));
    cairo_line_to(page.cr, pageX(d, head.tip), pageY(d, head.tip));
    cairo_line_to(page.cr, pageX(d, head.rightBarb), pageY(d, head.rightBarb));
    cairo_stroke(page.cr);
}

void drawPoleZeroPlane(CairoPage& page, const PoleZeroDiagram& d, std::string_view label) {
    cairo_t* cr = page.cr;
    // The reach in points: at 1.25 units and 52 points a unit, the axes run 65 points each way
    // from the centre.
    const double reach = kDiagramReach * d.unit;
    setStroke(cr, kFrameStroke);
    cairo_move_to(cr, d.centreX - reach, d.centreY);
    cairo_line_to(cr, d.centreX + reach, d.centreY);
    cairo_move_to(cr, d.centreX, d.centreY + reach);
    cairo_line_to(cr, d.centreX, d.centreY - reach);
    cairo_stroke(cr);
    setStroke(cr, kCircleStroke);
    // Keeps the arc from being joined by a line to an earlier current point.
    cairo_new_sub_path(cr);
    // acos(0) is π/2, so the end angle is 2π, a full turn.
    cairo_arc(cr, d.centreX, d.centreY, d.unit, 0.0, 4.0 * std::acos(0.0));
    cairo_stroke(cr);
    selectFigureFont(cr, kTickFontSize);
    setColour(cr, kAxisColour);
    showTextAt(page, "Re", d.centreX + reach + 2.0, d.centreY + 3.0, 0.0);
    showTextAt(page, "Im", d.centreX + 3.0, d.centreY - reach + 3.0, 0.0);
    showTextAt(page, "1", d.centreX + d.unit + 2.0, d.centreY + 9.0, 0.0);
    showTextAt(page, "\u22121", d.centreX - d.unit - 2.0, d.centreY + 9.0, 1.0);
    showTextAt(page, "i", d.centreX - 3.0, d.centreY - d.unit - 3.0, 1.0);
    showTextAt(page, "\u2212i", d.centreX - 3.0, d.centreY + d.unit + 9.0, 1.0);
    selectFigureFont(cr, kTitleFontSize);
    showTextAt(page, label, d.centreX, d.centreY + reach + kLabelDrop, 0.5);
}

void drawPoleZeroLegend(CairoPage& page, const PoleZeroDiagram& d,
                        const std::vector<LegendEntry>& entries) {
    // The legend is placed from a panel, so this one serves only as an anchor: left and top are
    // set and the other fields keep their defaults.
    CairoPanel above;
    above.left = d.centreX - kDiagramReach * d.unit;
    above.top = d.centreY - kDiagramReach * d.unit - kLegendRise;
    drawLegend(page, above, entries);
}

void drawCairoPoleZero(CairoPage& page, const PageLayout& frame, const ArmaModel& specified,
                       const ArmaModel* estimated) {
    // The diagram spans twice its reach, so this unit makes it as high as the frame: with a reach
    // of 1.25, a height of 200 gives 80 points a unit, which a pair cuts to 52.
    double unit = (frame.y2 - frame.y1) / (2.0 * kDiagramReach);
    if (estimated != nullptr) unit = std::min(unit, kWidestPairUnit);
    const PoleZeroDiagram left{0.0, 0.0, unit};
    drawPoleZeroPlane(page, left, estimated == nullptr ? "" : kSpecifiedDiagramLabel);
    drawRoots(page, left, specified, kProcessStroke);
    if (estimated != nullptr) {
        // At 52 points a unit the centres are 150.8 points apart; with 65 points of axis at each
        // outer side the pair's axes span 280.8 points, and 20.8 separate the two.
        const PoleZeroDiagram right{kDiagramsApart * unit, 0.0, unit};
        drawPoleZeroPlane(page, right, kEstimatedDiagramLabel);
        // The discs go first, so that the estimate's crosses and circles lie over them where a
        // fitted pole is close to an effective one.
        drawEffectivePoles(page, right, specified);
        drawRoots(page, right, *estimated, kEstimateStroke);
    }
    drawPoleZeroLegend(page, left, rootLegend(specified, estimated));
}

}  // namespace kaldervine
