// A figure file in one of the Cairo forms: the figure drawn on a recorded page, rendered as
// PDF, SVG or PNG into the FigureFile, and for a PDF in the TeX form the wrapper and the
// Encapsulated PostScript written beside it.
#pragma once

#include <string_view>

#include "files/cairo_surface.h"
#include "files/figure_file.h"
#include "files/figure_form.h"

namespace kaldervine {

// What the figure-file procedure passes on to the rendering: the form (not postscript), the
// TeX choice of the page parameters, the caption and whether the figure takes a number (the
// ordinary figures do, the pole-zero figure does not).
struct CairoFigureChoice {
    FigureForm form = FigureForm::pdf;
    bool tex = false;
    std::string_view caption;
    bool numbered = true;
};

// Renders the drawn page into file.text (file.failure set when it cannot); a numbered figure
// advances file.figureNumber. With `tex` and a PDF, companions "<name>.tex" (the wrapper,
// pdfTexWrapper) and "<name>.eps", <name> the typed name without its ending.
void renderFigureFile(const CairoPage& page, const CairoFigureChoice& choice, FigureFile& file);

// Opens a page, calls draw(CairoPage&), renders it into the file and frees the page.
template <typename Draw>
void writeCairoFigureFile(const CairoFigureChoice& choice, FigureFile& file, Draw draw) {
    CairoPage page;
    if (!openCairoPage(page)) {
        file.failure = "no page could be made for the drawing";
        return;
    }
    draw(page);
    renderFigureFile(page, choice, file);
    closeCairoPage(page);
}

}  // namespace kaldervine
