// The sweep figure on one page of points (y downward): the variance panel on the left, the
// pole-zero panel on the right, a legend under each.
#include "files/sweep_figure.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr double kPageWidth = 720.0;   // points
constexpr double kPageHeight = 380.0;  // points
constexpr double kPanelSize = 260.0;   // the side of each panel's square frame, points
constexpr double kLeftX = 60.0;        // the left panel's frame
constexpr double kRightX = 420.0;      // the right panel's frame
constexpr double kTopY = 30.0;
constexpr double kDiagramReach = 1.5;  // the pole-zero panel spans -1.5..1.5 both ways
constexpr double kFontSize = 9.0;
constexpr std::size_t kMaxLegendCurves = 12;  // more lines are told apart by colour alone

// A colour of the rate scale, blue at the first rate to red at the last.
struct Colour {
    double r, g, b;
};

Colour rateColour(const SweepFigure& figure, std::int16_t rate) {
    const int span = figure.lastRate - figure.firstRate;
    const double t = span > 0 ? static_cast<double>(rate - figure.firstRate) / span : 0.0;
    return {t, 0.25 * (1.0 - std::fabs(2.0 * t - 1.0)), 1.0 - t};
}

// Ten colours for the order pairs, cycled.
Colour curveColour(std::size_t index) {
    constexpr Colour kPalette[] = {{0.12, 0.47, 0.71}, {1.0, 0.5, 0.05},  {0.17, 0.63, 0.17},
                                   {0.84, 0.15, 0.16}, {0.58, 0.4, 0.74}, {0.55, 0.34, 0.29},
                                   {0.89, 0.47, 0.76}, {0.5, 0.5, 0.5},   {0.74, 0.74, 0.13},
                                   {0.09, 0.75, 0.81}};
    return kPalette[index % std::size(kPalette)];
}

void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void text(cairo_t* cr, double x, double y, const std::string& s, double alignment = 0.0) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    cairo_move_to(cr, x - alignment * extents.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

void frame(cairo_t* cr, double x, double y) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, x, y, kPanelSize, kPanelSize);
    cairo_stroke(cr);
}

// The decades that hold every positive finite variance of the lines.
void decadeRange(const SweepFigure& figure, int& low, int& high) {
    double smallest = HUGE_VAL;
    double largest = 0.0;
    for (const SweepCurve& curve : figure.curves) {
        for (const auto& point : curve.points) {
            if (!(point[1] > 0.0 && std::isfinite(point[1]))) continue;
            smallest = std::min(smallest, point[1]);
            largest = std::max(largest, point[1]);
        }
    }
    if (largest == 0.0) smallest = largest = 1.0;
    // A twentieth of a decade clear of the frame, so that no line runs along it.
    low = static_cast<int>(std::floor(std::log10(smallest) - 0.05));
    high = std::max(low + 1, static_cast<int>(std::ceil(std::log10(largest) + 0.05)));
}

// The panel's coordinates of a (rate, variance) point.
struct VarianceScale {
    double firstRate, lastRate;
    int low, high;
    double x(double rate) const {
        return kLeftX + kPanelSize * (rate - firstRate) / (lastRate - firstRate);
    }
    double y(double variance) const {
        return kTopY + kPanelSize * (high - std::log10(variance)) / (high - low);
    }
};

void varianceAxes(cairo_t* cr, const VarianceScale& scale) {
    frame(cr, kLeftX, kTopY);
    for (int rate = static_cast<int>(std::ceil(scale.firstRate)); rate <= scale.lastRate; ++rate) {
        const double x = scale.x(rate);
        cairo_move_to(cr, x, kTopY + kPanelSize);
        cairo_line_to(cr, x, kTopY + kPanelSize - 4.0);
        cairo_stroke(cr);
        text(cr, x, kTopY + kPanelSize + 12.0, integerText(rate), 0.5);
    }
    const int step = std::max(1, (scale.high - scale.low + 7) / 8);
    for (int k = scale.low; k <= scale.high; k += step) {
        const double y = scale.y(std::pow(10.0, k));
        cairo_move_to(cr, kLeftX, y);
        cairo_line_to(cr, kLeftX + 4.0, y);
        cairo_stroke(cr);
        text(cr, kLeftX - 4.0, y + 3.0, "1e" + integerText(k), 1.0);
    }
    text(cr, kLeftX + kPanelSize / 2.0, kTopY + kPanelSize + 26.0, "sampling rate", 0.5);
    text(cr, kLeftX, kTopY - 8.0, "one-step prediction variance (log scale)");
}

void varianceLines(cairo_t* cr, const SweepFigure& figure, const VarianceScale& scale) {
    const double dashes[] = {4.0, 2.0};
    for (std::size_t i = 0; i < figure.curves.size(); ++i) {
        const SweepCurve& curve = figure.curves[i];
        setColour(cr, curveColour(curve.pairIndex));
        cairo_set_dash(cr, dashes, curve.likelihood ? 2 : 0, 0.0);
        cairo_set_line_width(cr, 1.0);
        bool drawing = false;
        for (const auto& point : curve.points) {
            const bool shown = point[1] > 0.0 && std::isfinite(point[1]);
            if (shown && drawing) cairo_line_to(cr, scale.x(point[0]), scale.y(point[1]));
            if (shown && !drawing) cairo_move_to(cr, scale.x(point[0]), scale.y(point[1]));
            drawing = shown;
        }
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, dashes, 0, 0.0);
}

// The method's dash, then each order pair's name in its colour, when there are few enough.
void varianceLegend(cairo_t* cr, const SweepFigure& figure) {
    double y = kTopY + kPanelSize + 42.0;
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, kLeftX, y, "solid: autocovariance fit, dashed: likelihood fit");
    if (figure.curves.empty() || figure.curves.back().pairIndex >= kMaxLegendCurves) return;
    double x = kLeftX + kPanelSize;
    for (std::size_t i = 0; i < figure.curves.size(); ++i) {
        if (i > 0 && figure.curves[i - 1].pairIndex == figure.curves[i].pairIndex) continue;
        if (x > kLeftX + kPanelSize - 60.0) {
            x = kLeftX;
            y += 11.0;
        }
        setColour(cr, curveColour(figure.curves[i].pairIndex));
        text(cr, x, y, figure.curves[i].label);
        x += 66.0;
    }
}

void variancePanel(cairo_t* cr, const SweepFigure& figure) {
    VarianceScale scale{static_cast<double>(figure.firstRate), static_cast<double>(figure.lastRate),
                        0, 1};
    if (figure.lastRate == figure.firstRate) {
        scale.firstRate -= 0.5;
        scale.lastRate += 0.5;
    }
    decadeRange(figure, scale.low, scale.high);
    varianceAxes(cr, scale);
    cairo_save(cr);
    cairo_rectangle(cr, kLeftX, kTopY, kPanelSize, kPanelSize);
    cairo_clip(cr);
    varianceLines(cr, figure, scale);
    cairo_restore(cr);
    varianceLegend(cr, figure);
}

// The diagram's point of a root, held on the edge beyond kDiagramReach.
void diagramPoint(const SweepRoot& root, double& x, double& y) {
    const double scale = kPanelSize / (2.0 * kDiagramReach);
    const double re = std::clamp(root.re, -kDiagramReach, kDiagramReach);
    const double im = std::clamp(root.im, -kDiagramReach, kDiagramReach);
    x = kRightX + kPanelSize / 2.0 + re * scale;
    y = kTopY + kPanelSize / 2.0 - im * scale;
}

void mark(cairo_t* cr, const SweepRoot& root, bool effective) {
    double x = 0.0;
    double y = 0.0;
    diagramPoint(root, x, y);
    constexpr double h = 3.0;
    if (effective) {
        cairo_rectangle(cr, x - h, y - h, 2.0 * h, 2.0 * h);
        cairo_fill(cr);
    } else if (root.zero) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, h, 0.0, 2.0 * std::numbers::pi);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, x - h, y - h);
        cairo_line_to(cr, x + h, y + h);
        cairo_move_to(cr, x - h, y + h);
        cairo_line_to(cr, x + h, y - h);
        cairo_stroke(cr);
    }
}

void diagramAxes(cairo_t* cr) {
    frame(cr, kRightX, kTopY);
    const double centreX = kRightX + kPanelSize / 2.0;
    const double centreY = kTopY + kPanelSize / 2.0;
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, kRightX, centreY);
    cairo_line_to(cr, kRightX + kPanelSize, centreY);
    cairo_move_to(cr, centreX, kTopY);
    cairo_line_to(cr, centreX, kTopY + kPanelSize);
    cairo_stroke(cr);
    cairo_arc(cr, centreX, centreY, kPanelSize / (2.0 * kDiagramReach), 0.0,
              2.0 * std::numbers::pi);
    cairo_stroke(cr);
    text(cr, kRightX, kTopY - 8.0,
         "fitted poles (x) and zeros (o) by rate; effective poles (squares)");
}

void diagramLegend(cairo_t* cr, const SweepFigure& figure) {
    const double y = kTopY + kPanelSize + 16.0;
    double x = kRightX;
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, x, y, "rate");
    for (int rate = figure.firstRate; rate <= figure.lastRate; ++rate) {
        x += 24.0;
        setColour(cr, rateColour(figure, static_cast<std::int16_t>(rate)));
        cairo_rectangle(cr, x, y - 7.0, 8.0, 8.0);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, x + 10.0, y, integerText(rate));
    }
    text(cr, kRightX, y + 14.0, "likelihood fit's marks lighter");
}

void diagramPanel(cairo_t* cr, const SweepFigure& figure) {
    diagramAxes(cr);
    // The process's poles under the fitted marks, which gather round them.
    for (const SweepRoot& root : figure.effectivePoles) {
        setColour(cr, rateColour(figure, root.rate));
        mark(cr, root, true);
    }
    cairo_set_line_width(cr, 0.9);
    for (const SweepRoot& root : figure.fitted) {
        const Colour c = rateColour(figure, root.rate);
        const double lighten = root.likelihood ? 0.5 : 0.0;
        cairo_set_source_rgb(cr, c.r + (1 - c.r) * lighten, c.g + (1 - c.g) * lighten,
                             c.b + (1 - c.b) * lighten);
        mark(cr, root, false);
    }
    diagramLegend(cr, figure);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo's font caches and fontconfig's data, given back once no Cairo object is left: they
// would otherwise live to the end of the program, where the sanitizer build counts them as
// leaks. Both come back by themselves when the next text is drawn.
void releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace

bool renderSweepFigure(const SweepFigure& figure, SweepFigureForm form, std::string& bytes,
                       std::string& reason) {
    bytes.clear();
    cairo_surface_t* surface =
        form == SweepFigureForm::Pdf
            ? cairo_pdf_surface_create_for_stream(appendBytes, &bytes, kPageWidth, kPageHeight)
            : cairo_svg_surface_create_for_stream(appendBytes, &bytes, kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    variancePanel(cr, figure);
    diagramPanel(cr, figure);
    cairo_show_page(cr);
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t finished = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    releaseFontCaches();
    if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
        reason = cairo_status_to_string(status != CAIRO_STATUS_SUCCESS ? status : finished);
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace kaldervine
