// Steps that the analysis commands share: the page dialog when it is still pending, the start
// of a command that finds no model, the autocovariances a command needs before it can draw,
// and the figure file written after the figure on screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/program_state.h"
#include "files/cairo_figure_file.h"
#include "files/figure_file.h"
#include "files/figure_form.h"
#include "files/figure_frame.h"

namespace kaldervine {

// Intervals of a continuous curve: one per pixel column of the 256-pixel frame.
constexpr std::int16_t kCurveIntervals = 256;

// What a command shows when it finds no model, before the model dialog: a beep when `beep`
// is set, then, unless `title` is empty, the notice screen (a cleared console, a blank line,
// the title, a blank line, the explanation lines, a blank line, "<RETURN>" after
// `returnColumn` blanks) and the wait for RETURN.
struct MissingModelNotice {
    bool beep = false;
    std::string_view title;
    std::array<std::string_view, 3> explanation{};
    std::size_t returnColumn = 0;
};

// The notice of the plot commands: the title, that nothing has been specified or estimated,
// then the purpose line, which says what will be displayed.
constexpr MissingModelNotice unspecifiedModelNotice(std::string_view title,
                                                    std::string_view purpose) {
    constexpr std::size_t kReturnColumn = 59;  // "<RETURN>" ends with the 67-character lines
    return {false,
            title,
            {"    You have not specified an ARMA model and you have not estimated",
             "    any parameters. You are asked to specify an ARMA model of which", purpose},
            kReturnColumn};
}

// The page dialog (entry 1 of the main menu) into the state; clears pageParametersPending.
void specifyPageParameters(ProgramState& state);
// A beep and the page dialog while the page parameters have never been given.
void askPendingPageParameters(ProgramState& state);
// The start of a command that finds no model: the notice, the model dialog and the
// autocovariances of the model's listing (lags 0..p + q + 1). False when those cannot be
// computed (the user has been told): the command ends there.
bool specifyMissingModel(ProgramState& state, ArmaModel& model, const MissingModelNotice& notice);
// computeAutocovariances; when the system is singular the user is told and false returned.
bool computeCommandAutocovariances(ProgramState& state, ArmaModel& model, std::int16_t lags);
// A beep, the lines of a figure that cannot be drawn, and the wait for RETURN.
void reportUndrawableFigure(Console& console, std::string_view first, std::string_view second);

// The figure-file procedure: the name asked, `writeFigure(FigureFile&)` fills the text, the
// file saved. Nothing is written when the name is left empty.
template <typename WriteFigure>
void writeFigureFile(ProgramState& state, WriteFigure writeFigure) {
    FigureFile file;
    if (!beginFigureFile(state.console, state.figureNumber, file)) return;
    writeFigure(file);
    finishFigureFile(state.console, state.figureNumber, file);
}

// An ordinary figure file. Named for PDF, SVG or PNG: `drawFigure(CairoPage&)` draws it
// through Cairo. Any other name: the PostScript header, `writeBody(std::string&)`, and the
// closing with the caption. Either takes the next figure number.
template <typename WriteBody, typename DrawFigure>
void writeOrdinaryFigureFile(ProgramState& state, const PageLayout& postscriptFrame,
                             std::string_view caption, WriteBody writeBody, DrawFigure drawFigure) {
    writeFigureFile(state, [&](FigureFile& file) {
        const FigureForm form = figureFormOf(file.name);
        if (form != FigureForm::postscript) {
            writeCairoFigureFile({form, state.texWanted, caption, true}, file, drawFigure);
            return;
        }
        writeFigureHeader(file.text, postscriptFrame, state.texWanted);
        writeBody(file.text);
        writeFigureClosing(file.text, postscriptFrame, caption, state.texWanted, file.figureNumber);
    });
}

}  // namespace kaldervine
