// What surrounds the body of a figure file: the header with its label procedures and
// coordinate set-up, the closing with the figure number and caption, plain or wrapped for TeX.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/page_layout.h"

namespace kaldervine {

// The captions that the commands give their ordinary figures.
inline constexpr std::string_view kSpectrumCaption =
    "The parametric spectrum of a model specified by the user";
inline constexpr std::string_view kAutocovarianceCaption =
    "A continuous autocovariance function and its sampled ordinates";
inline constexpr std::string_view kMisspecifiedSpectrumCaption = " ";

// The opening lines (the EPS header with the bounding box of the frame placed at (160, 560)
// on the page, or, in the TeX form, the opening of one unbreakable box, the reserved box of
// H + 35 points at its top and the "\special{"" of dvips's literal PostScript in it), the label
// procedures showxhatch, showyhatch and showqhatch, the translation to the frame's lower left
// corner, "newpath" and line width 0.5. In the TeX form the 256-point frame is centred in
// 12 cm and its top lies 13 points below the reference point. W and H are taken from `frame`,
// in points.
void writeFigureHeader(std::string& file, const PageLayout& frame, bool tex);

// The end of the PostScript, then the figure number N = `figureNumber` with the caption:
// a comment line in the plain form; in the TeX form the end of the reserved box, a fixed
// 6 points and the numbered paragraph (left out inside a LaTeX float) in the same outer box.
// Increments `figureNumber`.
void writeFigureClosing(std::string& file, const PageLayout& frame, std::string_view caption,
                        bool tex, std::int16_t& figureNumber);

// The pole-zero figure: a fixed bounding box for one diagram or for two (or the TeX opening)
// and the arrow, cross and circle procedures; no translation, line width or path.
void writePoleZeroHeader(std::string& file, bool tex, bool twoDiagrams);
// The end of the PostScript; in the TeX form the end of the box of 180 by 342 points that
// holds it. The pole-zero figure has neither number nor caption.
void writePoleZeroClosing(std::string& file, bool tex);

}  // namespace kaldervine
