// A figure drawn through Cairo: the page is recorded first, in points with y downward, and
// then rendered as PDF, SVG, EPS or PNG on a page box that is fitted to the ink. Any figure
// (the program's own and any further one) draws on a CairoPage with the helpers of
// cairo_axes.h and renders it with renderCairoPage.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "files/figure_form.h"

namespace kaldervine {

// The page while it is drawn: a recording surface without bounds and its context. Lengths in
// PostScript points, (0, 0) anywhere convenient (the rendered page is fitted to the ink).
struct CairoPage {
    cairo_surface_t* recording = nullptr;
    cairo_t* cr = nullptr;
};

// What a rendering gives: the bytes of the file, or a reason in words.
struct CairoRendering {
    bool ok = false;
    std::string bytes;
    std::string reason;
    double width = 0.0;   // of the page box, points
    double height = 0.0;  // of the page box, points
};

// The blank kept around the ink on every side of a rendered page, points.
constexpr double kPageMargin = 3.0;

// A fresh page, drawing colour black, line width 1, the figures' font. False (page left
// empty) when Cairo cannot make one.
bool openCairoPage(CairoPage& page);
// Frees the page; safe on a page that did not open, and twice.
void closeCairoPage(CairoPage& page);

// The form in which the recorded page is rendered. eps is the Encapsulated PostScript that
// dvips places for a TeX document.
enum class CairoOutput : std::uint8_t { pdf, svg, png, eps };
CairoOutput cairoOutputOf(FigureForm form);

// Renders the recorded page on a page box of the ink's extent and kPageMargin around it:
// vector forms in points, PNG at kPngDotsPerInch on white. `title` goes into the PDF's and
// SVG's metadata where the form has them.
CairoRendering renderCairoPage(const CairoPage& page, CairoOutput output, std::string_view title);

}  // namespace kaldervine
