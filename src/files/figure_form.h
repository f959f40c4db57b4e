// The forms a figure file can take, chosen by the name the user types: PDF, SVG and PNG drawn
// through Cairo, and every other name the PostScript forms (plain or wrapped for TeX).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kaldervine {

enum class FigureForm : std::uint8_t {
    postscript,  // the PostScript text of the figure, plain or for TeX
    pdf,         // a PDF page, fonts embedded
    svg,         // an SVG image, glyphs as outlines
    png,         // a PNG image at kPngDotsPerInch
};

// The PNG images are made for print: 300 dots to the inch.
constexpr double kPngDotsPerInch = 300.0;

// By the name's ending, letters of any case: ".pdf", ".svg", ".png"; any other name (no
// ending, ".ps", ".eps", ".tex", ...) the PostScript forms.
FigureForm figureFormOf(std::string_view name);
// The name without its last ending (".pdf" and the like), for the files written beside it.
std::string nameWithoutEnding(std::string_view name);

}  // namespace kaldervine
