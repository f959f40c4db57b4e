// The sweep figure: the one-step prediction variance of every fitted model against the
// sampling rate (a line for each order pair and fit, on a log axis), and beside it the fitted
// poles and zeros of every rate on one pole-zero diagram, coloured by rate, with the process's
// effective poles. Drawn through the figures' Cairo page (cairo_surface.h) as PDF or SVG: the
// same font, embedded, the same axes, legends and markers, the page box tight around the ink.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kaldervine {

// One line of the left panel: (rate, varEpsilon) points in the order of the rates.
struct SweepCurve {
    std::string label;          // "ARMA(2, 1)"
    bool likelihood = false;    // dashed; the autocovariance fit's lines are solid
    std::size_t pairIndex = 0;  // the order pair's colour, shared by its two fits
    std::vector<std::array<double, 2>> points;
};

// A root on the right panel.
struct SweepRoot {
    double re = 0.0;
    double im = 0.0;
    std::int16_t rate = 1;
    bool zero = false;        // a hollow circle; a pole is a cross
    bool likelihood = false;  // the likelihood fit's marks are drawn lighter
};

struct SweepFigure {
    std::int16_t firstRate = 1;  // the rates the colours run over
    std::int16_t lastRate = 1;
    std::vector<SweepCurve> curves;
    std::vector<SweepRoot> fitted;
    std::vector<SweepRoot> effectivePoles;  // filled discs, coloured by rate
};

enum class SweepFigureForm { Pdf, Svg };

// The figure's file contents into `bytes`; false with Cairo's reason when it cannot be drawn.
// Variances that are not positive and finite are left out of the lines; roots beyond the
// diagram's reach stand at its edge with an arrowhead pointing outward. Ends by giving back
// Cairo's and fontconfig's font caches (releaseCairoFontCaches): no other Cairo object may be
// alive while it runs.
bool renderSweepFigure(const SweepFigure& figure, SweepFigureForm form, std::string& bytes,
                       std::string& reason);

}  // namespace kaldervine
