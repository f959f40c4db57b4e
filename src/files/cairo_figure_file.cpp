// Rendering a Cairo figure into its file and, for the TeX form of a PDF, the files beside it.
#include "files/cairo_figure_file.h"

#include <string>
#include <utility>

#include "files/pdf_tex_wrapper.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// Moves a finished Cairo rendering into its figure file and, for a PDF in the TeX form, adds the
// wrapper and the EPS beside it. The companions are made before the number advances, so the
// wrapper carries the figure's own number. When the EPS has failed, no companion is added, but
// file.text already holds the PDF.
void addTexCompanions(const CairoFigureChoice& choice, const CairoRendering& pdf,
                      CairoRendering& eps, FigureFile& file) {
    if (!eps.ok) {
        file.failure = "its PostScript for TeX could not be made: " + eps.reason;
        return;
    }
    const std::string base = nameWithoutEnding(file.name);
    const std::string epsName = base + ".eps";
    const std::string number = choice.numbered ? integerText(file.figureNumber) : std::string();
    file.companions.push_back(
        {base + ".tex",
         pdfTexWrapper(file.name, epsName, pdf.width, pdf.height, number, choice.caption),
         "The TeX wrapper"});
    file.companions.push_back({epsName, std::move(eps.bytes), "The PostScript for dvips"});
}

}  // namespace

void storeFigureFile(const CairoFigureChoice& choice, CairoRendering& figure, CairoRendering& eps,
                     FigureFile& file) {
    if (!figure.ok) {
        file.failure = figure.reason;
        return;
    }
    file.text = std::move(figure.bytes);
    if (choice.tex && choice.form == FigureForm::pdf) addTexCompanions(choice, figure, eps, file);
    // Runs last: figure 3 puts 3 in its wrapper and leaves 4 for the next. A failure leaves the
    // number unused.
    if (choice.numbered && file.failure.empty()) ++file.figureNumber;
}

}  // namespace kaldervine
