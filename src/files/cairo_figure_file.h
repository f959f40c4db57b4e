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

// Stores the rendered figure in file.text (file.failure set when it could not be made); a
// numbered figure advances file.figureNumber. With `tex` and a PDF, the companions
// "<name>.tex" (the wrapper, pdfTexWrapper) and "<name>.eps" (`eps`), <name> the typed name
// without its ending.
void storeFigureFile(const CairoFigureChoice& choice, CairoRendering& figure, CairoRendering& eps,
                     FigureFile& file);

// Renders draw(CairoPage&) in the chosen form (and as EPS for the TeX form of a PDF) into the
// file.
template <typename Draw>
void writeCairoFigureFile(const CairoFigureChoice& choice, FigureFile& file, Draw draw) {
    CairoRendering figure = renderCairoFigure(cairoOutputOf(choice.form), choice.caption, draw);
    CairoRendering eps;
    if (figure.ok && choice.tex && choice.form == FigureForm::pdf) {
        eps = renderCairoFigure(CairoOutput::eps, choice.caption, draw);
    }
    storeFigureFile(choice, figure, eps, file);
}

}  // namespace kaldervine
