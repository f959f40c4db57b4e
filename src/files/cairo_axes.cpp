// Panels of the Cairo figures: frame, ticks, titles, curves and legend. Page coordinates in
// points, y downward.
#include "files/cairo_axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "geometry/axis_numbers.h"
#include "geometry/figure_geometry.h"

namespace kaldervine {
namespace {

// Ticks run this far into the panel from its edge, so the labels outside need only kLabelGap to
// stand clear of the frame. These lengths are all in points.
constexpr double kTickLength = 4.0;
constexpr double kLabelGap = 3.0;        // between a tick's foot and its label
constexpr double kTitleGap = 5.0;        // between the labels and the axis title
constexpr double kLegendLeading = 10.0;  // from one legend line to the next
constexpr double kLegendSample = 16.0;   // width of a line's sample
constexpr double kLegendAbove = 6.0;     // from the last legend line's baseline to the frame
constexpr double kMarkSize = 3.0;        // half the width of a cross, radius of a circle

// "-" as the true minus sign U+2212.
std::string withMinusSign(std::string label) {
    // Only a leading sign is replaced; a '-' further along the label would stay as it is.
    if (!label.empty() && label[0] == '-') label.replace(0, 1, "\u2212");
    return label;
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Cairo can only narrow a clip, and cairo_restore brings the wider one back, so callers put
// cairo_save before this call and cairo_restore after their drawing.
void clipToPanel(cairo_t* cr, const CairoPanel& panel) {
    cairo_rectangle(cr, panel.left, panel.top, panel.width, panel.height);
    cairo_clip(cr);
}

// "1", "10", "10²", "10⁻³": 10 to the power, the exponent in superscript digits.
std::string powerOfTen(int power) {
    if (power == 0) return "1";
    if (power == 1) return "10";
    static constexpr std::array<const char*, 10> kSuperscripts = {
        "\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string label = "10";
    if (power < 0) label += "\u207b";
    // The sign is already written, so the loop takes the digits of the absolute value: -12 gives
    // "10⁻" and then "¹²". A table is needed because ¹, ² and ³ lie apart from the other
    // superscripts in Unicode.
    for (char digit : std::to_string(std::abs(power))) {
        label += kSuperscripts[static_cast<std::size_t>(digit - '0')];
    }
    return label;
}

}  // namespace

// The left edge stays at 0, so what is drawn left of the frame, the y labels and their title,
// falls at negative abscissas.
CairoPanel framePanel(const PageLayout& frame, double top) {
    CairoPanel panel;
    panel.top = top;
    panel.width = frame.x2 - frame.x1;
    panel.height = frame.y2 - frame.y1;
    return panel;
}

void drawPanelAxes(CairoPage& page, const CairoPanel& panel, const AxisTicks& xTicks,
                   const AxisTicks& yTicks, std::string_view xTitle, std::string_view yTitle) {
    drawPanelFrame(page, panel);
    drawXTicks(page, panel, xTicks);
    // The y ticks must come before the titles: the width of their widest label decides how far
    // left the upright title stands.
    const double labelWidth = drawYTicks(page, panel, yTicks);
    drawAxisTitles(page, panel, xTitle, yTitle, labelWidth);
}

// With left 0, width 256 and a range of 0 to 8, x = 2 gives 64. The two ends of the range must
// differ, as their difference is the divisor.
double panelX(const CairoPanel& panel, double x) {
    return panel.left + panel.width * (x - panel.xLeft) / (panel.xRight - panel.xLeft);
}

double panelY(const CairoPanel& panel, double y) {
    if (!panel.logarithmic) {
        // Measured down from yTop because page y grows downward: over -1 to 1 in a panel 100 high,
        // y = 0.5 lies 25 below the upper edge.
        return panel.top + panel.height * (panel.yTop - y) / (panel.yTop - panel.yBottom);
    }
    // A value at or near 0 is put a decade below the lower edge, where the clip hides it.
    const double shown = std::max(y, panel.yBottom / 10.0);
    // For 0.01 to 100 and a height of 100, y = 1 gives 2/4 of the height, 50; y = 0 is taken as
    // 0.001 and gives 5/4, 125, which is 25 below the frame.
    return panel.top +
           panel.height * std::log10(panel.yTop / shown) / std::log10(panel.yTop / panel.yBottom);
}

DecadeRange decadeRange(double lo, double hi, int decades) {
    // Written as a negation so that a NaN is caught too; with no usable upper value the default
    // range of 1 to 10 is returned.
    if (!(hi > 0.0) || !std::isfinite(hi)) return {};
    const double top = std::ceil(std::log10(hi));
    // A lower value of 0 or less has no logarithm, so the range then takes its full depth of
    // decades.
    double bottom = lo > 0.0 ? std::floor(std::log10(lo)) : top - decades;
    // Keeps at least one decade and at most `decades`, which must be 1 or more for the bounds to
    // be in order. For 0.003 to 50 with 6 decades the exponents are -3 and 2; for 10 to 10 the
    // lower one moves from 1 to 0.
    bottom = std::clamp(bottom, top - decades, top - 1.0);
    return {std::pow(10.0, bottom), std::pow(10.0, top)};
}

AxisTicks decadeTicks(const DecadeRange& range) {
    // Rounding to the nearest integer recovers the exponent even if pow and log10 leave it a hair
    // off, where a plain cast could cut it to the next lower magnitude.
    const auto first = static_cast<int>(std::lround(std::log10(range.bottom)));
    const auto last = static_cast<int>(std::lround(std::log10(range.top)));
    const int step = last - first > 6 ? 2 : 1;
    AxisTicks ticks;
    // Counting down from the top means that the top is labelled whatever the step. From -5 to 2
    // the step is 2 and the ticks stand at 2, 0, -2 and -4, leaving the lower edge without one.
    for (int power = last; power >= first; power -= step) {
        ticks.push_back({std::pow(10.0, power), powerOfTen(power)});
    }
    return ticks;
}

AxisTicks stepTicks(double lo, double hi, double step) {
    AxisTicks ticks;
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi)) return ticks;
    // The slack keeps a first tick that rounding would lose: a quotient a hair above 3 still gives
    // 3, not 4.
    const double first = std::ceil(lo / step - 1e-3);
    // The cap on the count ends the loop even where the step is tiny against the range.
    for (int k = 0; k < kMostTicks; ++k) {
        // Each value is a fresh multiple of step, so rounding errors do not add up along the axis.
        // From -1 to 1 by 0.5, first is -2 and the ticks are -1, -0.5, 0, 0.5 and 1; 1.5 ends the
        // loop.
        const double value = (first + k) * step;
        if (value > hi + 1e-3 * step) break;
        // A zero reached through rounding is written as 0.
        const double shown = std::fabs(value) < 1e-9 * step ? 0.0 : value;
        ticks.push_back({shown, withMinusSign(formatAxisNumber(shown))});
    }
    return ticks;
}

AxisTicks frequencyTicks(int rate) {
    AxisTicks ticks;
    const double band = std::acos(-1.0) / rate;
    for (int quarter = 0; quarter <= 4; ++quarter) {
        // Position and label are the same fraction of pi, quarter / (4 rate): at rate 2 the third
        // quarter is 3π/8.
        ticks.push_back({band * quarter / 4.0, frequencyLabel({quarter, 4 * rate}, "\u03c0")});
    }
    return ticks;
}

TextSize measureText(CairoPage& page, std::string_view text) {
    // Cairo's text calls want a terminated string, which a string_view does not promise, hence the
    // copy.
    const std::string owned(text);
    cairo_text_extents_t extents;
    cairo_text_extents(page.cr, owned.c_str(), &extents);
    // y_bearing runs from the baseline to the top of the ink and is negative above it: with -6 and
    // a height of 8 the middle is 2 above the baseline. The width is the advance, so it counts the
    // space around the glyphs.
    return {extents.x_advance, -(extents.y_bearing + extents.height / 2.0)};
}

void showTextAt(CairoPage& page, std::string_view text, double x, double y, double align) {
    const std::string owned(text);
    // The width is measured in the font now selected, so the caller must select the font first. A
    // text 20 wide with align 0.5 at x = 100 starts at 90.
    cairo_move_to(page.cr, x - align * measureText(page, text).width, y);
    cairo_show_text(page.cr, owned.c_str());
}

void drawPanelFrame(CairoPage& page, const CairoPanel& panel) {
    setStroke(page.cr, kFrameStroke);
    cairo_rectangle(page.cr, panel.left, panel.top, panel.width, panel.height);
    cairo_stroke(page.cr);
}

void drawXTicks(CairoPage& page, const CairoPanel& panel, const AxisTicks& ticks) {
    cairo_t* cr = page.cr;
    const double foot = panel.top + panel.height;
    selectFigureFont(cr, kTickFontSize);
    for (const AxisTick& tick : ticks) {
        const double x = panelX(panel, tick.value);
        // Set again for each tick, because the label of the tick before set its own colour on the
        // same context.
        setStroke(cr, kFrameStroke);
        strokeLine(cr, x, foot, x, foot - kTickLength);
        setColour(cr, kAxisColour);
        showTextAt(page, tick.label, x, foot + kLabelGap + kTickFontSize, 0.5);
    }
}

double drawYTicks(CairoPage& page, const CairoPanel& panel, const AxisTicks& ticks) {
    cairo_t* cr = page.cr;
    double widest = 0.0;
    selectFigureFont(cr, kTickFontSize);
    for (const AxisTick& tick : ticks) {
        const double y = panelY(panel, tick.value);
        setStroke(cr, kFrameStroke);
        strokeLine(cr, panel.left, y, panel.left + kTickLength, y);
        const TextSize size = measureText(page, tick.label);
        setColour(cr, kAxisColour);
        // Page y grows downward, so adding the middle lowers the baseline until the label's ink is
        // centred on the tick.
        showTextAt(page, tick.label, panel.left - kLabelGap, y + size.middle, 1.0);
        widest = std::max(widest, size.width);
    }
    return widest;
}

void drawAxisTitles(CairoPage& page, const CairoPanel& panel, std::string_view xTitle,
                    std::string_view yTitle, double yLabelWidth) {
    cairo_t* cr = page.cr;
    selectFigureFont(cr, kTitleFontSize);
    setColour(cr, kAxisColour);
    if (!xTitle.empty()) {
        // Adds up what lies below the frame: the gap, the line of tick labels, the second gap and
        // the title's own height.
        const double baseline =
            panel.top + panel.height + kLabelGap + kTickFontSize + kTitleGap + kTitleFontSize;
        showTextAt(page, xTitle, panel.left + panel.width / 2.0, baseline, 0.5);
    }
    if (yTitle.empty()) return;
    cairo_save(cr);
    // The origin moves to the title's place before the turn, so that the text rotates about its
    // own centre point there. With labels 20 wide it lies 3 + 20 + 5 = 28 points left of the
    // frame.
    cairo_translate(cr, panel.left - kLabelGap - yLabelWidth - kTitleGap,
                    panel.top + panel.height / 2.0);
    // A negative quarter turn is counter-clockwise on a page with y downward, so the title reads
    // upward.
    cairo_rotate(cr, -std::acos(0.0));
    showTextAt(page, yTitle, 0.0, 0.0, 0.5);
    cairo_restore(cr);
}

void drawPanelCurve(CairoPage& page, const CairoPanel& panel, const OrdinateVector& values,
                    int count, double xFrom, double xTo, const CairoStroke& stroke) {
    // At least 1, as count is a divisor below, and at most kMaxOrdinate, as it is also the last
    // index read from values.
    count = std::clamp(count, 1, kMaxOrdinate);
    std::vector<PanelPoint> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // A count of 4 from 0 to 8 gives five points, at 0, 2, 4, 6 and 8.
        points.push_back({xFrom + (xTo - xFrom) * i / count, values[static_cast<std::size_t>(i)]});
    }
    drawPanelPolyline(page, panel, points, stroke);
}

void drawPanelPolyline(CairoPage& page, const CairoPanel& panel,
                       const std::vector<PanelPoint>& points, const CairoStroke& stroke) {
    cairo_t* cr = page.cr;
    cairo_save(cr);
    clipToPanel(cr, panel);
    setStroke(cr, stroke);
    bool joined = false;
    for (const PanelPoint& point : points) {
        if (!std::isfinite(point[1])) {
            // The next finite point then starts a new piece with a move. For ordinates 1, NaN, 2,
            // 3 only the piece from 2 to 3 shows, since a lone point draws nothing. Abscissas are
            // not tested and must be finite.
            joined = false;
            continue;
        }
        const double x = panelX(panel, point[0]);
        // Far outside the frame the clip hides it; held near it, the path stays well formed.
        const double y = std::clamp(panelY(panel, point[1]), panel.top - panel.height,
                                    panel.top + 2.0 * panel.height);
        if (joined) {
            cairo_line_to(cr, x, y);
        } else {
            cairo_move_to(cr, x, y);
        }
        joined = true;
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawVerticalGuide(CairoPage& page, const CairoPanel& panel, double x,
                       const CairoStroke& stroke) {
    setStroke(page.cr, stroke);
    // Nothing clips this line, so x must lie within the panel's data range for it to stay inside
    // the frame.
    const double px = panelX(panel, x);
    strokeLine(page.cr, px, panel.top, px, panel.top + panel.height);
}

void drawHorizontalGuide(CairoPage& page, const CairoPanel& panel, double y,
                         const CairoStroke& stroke) {
    const double py = panelY(panel, y);
    // A guide outside the frame is left out, not moved to the edge; the negated test also drops a
    // NaN.
    if (!(py >= panel.top && py <= panel.top + panel.height)) return;
    setStroke(page.cr, stroke);
    strokeLine(page.cr, panel.left, py, panel.left + panel.width, py);
}

void drawPanelBar(CairoPage& page, const CairoPanel& panel, double x, double y,
                  const CairoStroke& stroke) {
    cairo_t* cr = page.cr;
    cairo_save(cr);
    clipToPanel(cr, panel);
    setStroke(cr, stroke);
    const double px = panelX(panel, x);
    // Where 0 lies outside the range, the bar starts at the nearer edge: with ordinates 0.2 to 1
    // it rises from the lower edge.
    const double foot = std::clamp(panelY(panel, 0.0), panel.top, panel.top + panel.height);
    // A tip beyond the range stops one point outside the frame, so that the clip cuts the bar at
    // the edge and its end does not show inside.
    const double tip =
        std::clamp(panelY(panel, y), panel.top - 1.0, panel.top + panel.height + 1.0);
    strokeLine(cr, px, foot, px, tip);
    cairo_restore(cr);
}

void drawLegendMark(CairoPage& page, LegendMark mark, const CairoStroke& stroke, double x,
                    double y) {
    cairo_t* cr = page.cr;
    CairoStroke solid = stroke;
    // The small marks are shorter than a dash pattern may be, so they are drawn solid; only the
    // line sample keeps the dashes it stands for.
    solid.dashCount = 0;
    switch (mark) {
        case LegendMark::line:
            setStroke(cr, stroke);
            strokeLine(cr, x - kLegendSample / 2.0, y, x + kLegendSample / 2.0, y);
            return;
        case LegendMark::bar:
            setStroke(cr, solid);
            strokeLine(cr, x, y + kMarkSize, x, y - kMarkSize);
            return;
        case LegendMark::cross:
            setStroke(cr, solid);
            strokeLine(cr, x - kMarkSize, y - kMarkSize, x + kMarkSize, y + kMarkSize);
            strokeLine(cr, x - kMarkSize, y + kMarkSize, x + kMarkSize, y - kMarkSize);
            return;
        case LegendMark::hollowCircle:
        case LegendMark::disc:
            break;
    }
    // Without a new sub-path, cairo_arc would first draw a line from the current point, such as
    // the one left by text shown before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, kMarkSize, 0.0, 4.0 * std::acos(0.0));
    if (mark == LegendMark::disc) {
        setColour(cr, stroke.colour);
    } else {
        // The white inside hides whatever the hollow circle is drawn over.
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    }
    // Preserving the path lets the stroke below outline the same circle.
    cairo_fill_preserve(cr);
    setStroke(cr, solid);
    cairo_stroke(cr);
}

void drawLegend(CairoPage& page, const CairoPanel& panel, const std::vector<LegendEntry>& entries) {
    cairo_t* cr = page.cr;
    selectFigureFont(cr, kTitleFontSize);
    const auto lines = static_cast<double>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Counted up from the last entry: with two entries the baselines lie 16 and 6 points above
        // the frame.
        const double baseline =
            panel.top - kLegendAbove - (lines - 1.0 - static_cast<double>(i)) * kLegendLeading;
        const LegendEntry& entry = entries[i];
        // The height of an "x" is used for every entry, so the samples stand level with the small
        // letters whatever the entry's text is.
        const double middle = baseline - measureText(page, "x").middle;
        drawLegendMark(page, entry.mark, entry.stroke, panel.left + kLegendSample / 2.0, middle);
        setColour(cr, kAxisColour);
        showTextAt(page, entry.text, panel.left + kLegendSample + 4.0, baseline, 0.0);
    }
}

}  // namespace kaldervine
