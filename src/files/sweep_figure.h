// The sweep figure: the one-step prediction variance of every fitted model against the
// sampling rate (a line for each order pair and fit, on a log axis), and beside it the fitted
// poles and zeros of every rate on one pole-zero diagram, coloured by rate, with the process's
// effective poles. Drawn with Cairo as PDF or SVG.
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
    bool zero = false;        // an open circle; a pole is a cross
    bool likelihood = false;  // the likelihood fit's marks are drawn lighter
};

struct SweepFigure {
    std::int16_t firstRate = 1;  // the rates the colours run over
    std::int16_t lastRate = 1;
    std::vector<SweepCurve> curves;
    std::vector<SweepRoot> fitted;
    std::vector<SweepRoot> effectivePoles;  // filled squares, coloured by rate
};

enum class SweepFigureForm { Pdf, Svg };

// The figure's file contents into `bytes`; false with Cairo's reason when it cannot be drawn.
// Variances that are not positive and finite are left out of the lines; roots beyond modulus
// 1.5 are drawn on the diagram's edge.
bool renderSweepFigure(const SweepFigure& figure, SweepFigureForm form, std::string& bytes,
                       std::string& reason);

}  // namespace kaldervine
