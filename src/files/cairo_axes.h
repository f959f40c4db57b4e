// The panels of the Cairo figures: a frame in points with the data ranges it shows, its
// ticks and labels, axis titles, curves, guide lines and the legend. Plain data and free
// functions on a CairoPage (cairo_surface.h), for any figure that plots ordinates.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "files/cairo_style.h"
#include "files/cairo_surface.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// A frame on the page, (left, top) its upper left corner, y downward, in points; the data
// abscissa runs from xLeft at its left edge to xRight at its right edge, the ordinate from
// yBottom at its lower edge to yTop at its upper edge, in proportion or, on a logarithmic
// axis (0 < yBottom < yTop), in proportion to its logarithm.
struct CairoPanel {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
    double xLeft = 0.0;
    double xRight = 1.0;
    double yBottom = 0.0;
    double yTop = 1.0;
    bool logarithmic = false;
};

// The panel of a figure frame (W = x2 - x1 by H = y2 - y1 points, the page parameters'
// frame) with its upper edge at `top`, its data ranges left at 0 to 1.
CairoPanel framePanel(const PageLayout& frame, double top);

// Page coordinates of data abscissa x and ordinate y.
double panelX(const CairoPanel& panel, double x);
double panelY(const CairoPanel& panel, double y);

struct AxisTick {
    double value = 0.0;
    std::string label;  // UTF-8
};
using AxisTicks = std::vector<AxisTick>;

// The multiples of step (> 0) from lo to hi (a thousandth of a step beyond each end kept),
// labelled by formatAxisNumber with a true minus sign.
AxisTicks stepTicks(double lo, double hi, double step);
// A logarithmic range holding lo..hi (0 < lo <= hi): whole powers of ten, no more than
// `decades` of them below the top (a curve that falls further runs along the lower edge).
struct DecadeRange {
    double bottom = 1.0;
    double top = 10.0;
};
DecadeRange decadeRange(double lo, double hi, int decades);
// The powers of ten from bottom to top (a DecadeRange), every one while there are at most
// six, else every second one, labelled "10⁻³", "1", "10²".
AxisTicks decadeTicks(const DecadeRange& range);
// Frequencies 0, 1/4, 1/2, 3/4 and 1 of pi / rate (rate >= 1), labelled as reduced
// fractions of π: at rate 3 "0", "π/12", "π/6", "π/4", "π/3".
AxisTicks frequencyTicks(int rate);

// The frame of the panel.
void drawPanelFrame(CairoPage& page, const CairoPanel& panel);
// Ticks into the panel from its lower edge, labels centred below them.
void drawXTicks(CairoPage& page, const CairoPanel& panel, const AxisTicks& ticks);
// Ticks into the panel from its left edge, labels right-aligned left of them and centred on
// them; returns the widest label's width in points.
double drawYTicks(CairoPage& page, const CairoPanel& panel, const AxisTicks& ticks);
// The abscissa's title centred below the x labels, the ordinate's turned upright left of
// the y labels (yLabelWidth as drawYTicks returned it). An empty title is left out.
void drawAxisTitles(CairoPage& page, const CairoPanel& panel, std::string_view xTitle,
                    std::string_view yTitle, double yLabelWidth);

// The frame, both runs of ticks and both titles.
void drawPanelAxes(CairoPage& page, const CairoPanel& panel, const AxisTicks& xTicks,
                   const AxisTicks& yTicks, std::string_view xTitle, std::string_view yTitle);

// values[0..count] at abscissas from xFrom to xTo in equal steps, as one line clipped to the
// panel (a value above the frame leaves it and comes back).
void drawPanelCurve(CairoPage& page, const CairoPanel& panel, const OrdinateVector& values,
                    int count, double xFrom, double xTo, const CairoStroke& stroke);
// Data points (abscissa, ordinate) joined in their order as one line clipped to the panel; a
// point whose ordinate is not finite is left out and breaks the line there.
using PanelPoint = std::array<double, 2>;
void drawPanelPolyline(CairoPage& page, const CairoPanel& panel,
                       const std::vector<PanelPoint>& points, const CairoStroke& stroke);
// A line across the panel at abscissa x (vertical) or at ordinate y (horizontal).
void drawVerticalGuide(CairoPage& page, const CairoPanel& panel, double x,
                       const CairoStroke& stroke);
void drawHorizontalGuide(CairoPage& page, const CairoPanel& panel, double y,
                         const CairoStroke& stroke);
// A bar from ordinate 0 to y at abscissa x, clipped to the panel.
void drawPanelBar(CairoPage& page, const CairoPanel& panel, double x, double y,
                  const CairoStroke& stroke);

// How a legend entry shows what it names.
enum class LegendMark : std::uint8_t { line, bar, cross, hollowCircle, disc };
struct LegendEntry {
    std::string text;
    CairoStroke stroke;
    LegendMark mark = LegendMark::line;
};
// The entries one under another above the panel, aligned with its left edge, a sample of
// each entry's mark before its text; the last entry stands nearest the panel.
void drawLegend(CairoPage& page, const CairoPanel& panel, const std::vector<LegendEntry>& entries);

// One legend sample (the mark of an entry) centred at (x, y) on the page; the pole-zero
// diagrams draw their roots with the same marks.
void drawLegendMark(CairoPage& page, LegendMark mark, const CairoStroke& stroke, double x,
                    double y);

// The text's width and its vertical middle above the baseline, in the current font.
struct TextSize {
    double width = 0.0;
    double middle = 0.0;
};
TextSize measureText(CairoPage& page, std::string_view text);
// The text with its left end at x (align 0), its middle (0.5) or its right end (1), its
// baseline at y.
void showTextAt(CairoPage& page, std::string_view text, double x, double y, double align);

}  // namespace kaldervine
