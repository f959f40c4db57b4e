// The look of the Cairo figures: the font, its sizes, and the stroke of each kind of line,
// so that a curve, its legend entry and any further figure draw the same thing alike.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>

namespace kaldervine {

// DejaVu Sans, found through fontconfig (Debian's fonts-dejavu-core), embedded in the files.
constexpr const char* kFigureFontFamily = "DejaVu Sans";
constexpr double kTickFontSize = 7.5;   // points: the tick labels
constexpr double kTitleFontSize = 8.0;  // the axis titles, the legend, the diagram labels

struct Rgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

// A line: its colour, width in points and dash pattern (on, off, ...; no dashes when
// dashCount is 0).
struct CairoStroke {
    Rgb colour;
    double width = 1.0;
    std::array<double, 4> dashes{};
    int dashCount = 0;
};

// The process: dark blue, solid. The estimate: orange-red, dashed, drawn above the process.
inline constexpr Rgb kProcessColour = {0.05, 0.2, 0.55};
inline constexpr Rgb kEstimateColour = {0.85, 0.3, 0.0};
inline constexpr Rgb kAxisColour = {0.0, 0.0, 0.0};
inline constexpr Rgb kGuideColour = {0.45, 0.45, 0.45};

inline constexpr CairoStroke kFrameStroke = {kAxisColour, 0.6, {}, 0};
inline constexpr CairoStroke kProcessStroke = {kProcessColour, 1.3, {}, 0};
inline constexpr CairoStroke kEstimateStroke = {kEstimateColour, 1.3, {4.0, 2.0}, 2};
inline constexpr CairoStroke kBarStroke = {kProcessColour, 2.2, {}, 0};
inline constexpr CairoStroke kBandLimitStroke = {kGuideColour, 0.8, {1.0, 2.0}, 2};
inline constexpr CairoStroke kNoiseStroke = {kGuideColour, 0.8, {4.0, 1.5, 1.0, 1.5}, 4};
inline constexpr CairoStroke kCircleStroke = {kGuideColour, 0.6, {}, 0};

void selectFigureFont(cairo_t* cr, double size);
void setStroke(cairo_t* cr, const CairoStroke& stroke);
void setColour(cairo_t* cr, const Rgb& colour);

}  // namespace kaldervine
