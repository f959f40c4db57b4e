// The pole-zero command.
#include "commands/pole_zero_command.h"

#include <string_view>

#include "commands/command_steps.h"
#include "files/cairo_figure_pole_zero.h"
#include "files/figure_file.h"
#include "files/figure_frame.h"
#include "files/pole_zero_figure.h"
#include "geometry/pole_zero_layout.h"
#include "numerics/roots/polynomial_roots.h"
#include "screen/graph_window.h"
#include "screen/pole_zero_diagram.h"
#include "screen/screen_colours.h"

namespace kaldervine {
namespace {

// Pixels from the screen centre to each of two diagrams: each keeps its half, for no diagram
// draws further than 98 pixels from its centre.
constexpr int kDiagramOffset = 120;
constexpr int kLabelDrop = 100;  // pixels from the centre row down to a diagram's label

constexpr MissingModelNotice kPoleZeroNotice = unspecifiedModelNotice(
    "    PLOT THE POLE-ZERO DIAGRAM", "    the ploe-zero diagram will be displayed.");

void writeDiagramLabel(RasterWindow& window, const PageLayout& frame, std::string_view label) {
    moveTo(window, frame.centreX - textWidth(window, label) / 2, frame.centreY + kLabelDrop);
    outText(window, label);
}

void drawBothDiagrams(ProgramState& state, const ArmaModel& specified, const ArmaModel& estimated,
                      const PageLayout& screenFrame) {
    PageLayout frame = screenFrame;
    frame.centreX = static_cast<std::int16_t>(screenFrame.centreX - kDiagramOffset);
    drawPoleZeroDiagram(state.window, frame, specified);
    writeDiagramLabel(state.window, frame, kSpecifiedDiagramLabel);
    frame.centreX = static_cast<std::int16_t>(screenFrame.centreX + kDiagramOffset);
    // The estimate is read against the process as sampled: its effective poles first, in the
    // process's colour, then the estimate's roots in its own.
    drawEffectivePoleMarks(state.window, frame, specified);
    setDrawingColour(state.window, kScreenEstimateColour);
    drawPoleZeroDiagram(state.window, frame, estimated);
    setDrawingColour(state.window, kScreenProcessColour);
    writeDiagramLabel(state.window, frame, kEstimatedDiagramLabel);
    writeCaption(state.graphWindow, screenFrame,
                 "The Pole-Zero Diagrams for the Specified  Process (left) and for the"
                 " Estimated Model");
}

// The figure file of one diagram, or of both side by side. The PostScript form has a fixed size
// and place; the Cairo forms take the frame's height for the diagrams'.
void writePoleZeroFile(ProgramState& state, const PageLayout& postscriptFrame,
                       const ArmaModel& specified, const ArmaModel& estimated, bool twoDiagrams) {
    const ArmaModel* second = twoDiagrams ? &estimated : nullptr;
    writeFigureFile(state, [&](FigureFile& file) {
        const FigureForm form = figureFormOf(file.name);
        if (form != FigureForm::postscript) {
            writeCairoFigureFile({form, state.texWanted, {}, false}, file, [&](CairoPage& page) {
                drawCairoPoleZero(page, postscriptFrame, specified, second);
            });
            return;
        }
        writePoleZeroHeader(file.text, state.texWanted, twoDiagrams);
        writePoleZeroFigureBody(file.text, specified, second, state.texWanted);
        writePoleZeroClosing(file.text, state.texWanted);
    });
}

}  // namespace

void poleZeroCommand(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                     PageLayout& screenFrame, PageLayout& postscriptFrame) {
    askPendingPageParameters(state);
    if (!specified.parametersSet) {
        if (!specifyMissingModel(state, specified, kPoleZeroNotice)) return;
        specified.varEpsilon /= specified.gamma[0];
    }
    if (estimated.parametersSet && !estimated.rootsReady) computeModelRoots(estimated);
    bool twoDiagrams = estimated.parametersSet;

    openGraphWindow(state.graphWindow, screenFrame);
    if (twoDiagrams) {
        drawBothDiagrams(state, specified, estimated, screenFrame);
    } else {
        drawPoleZeroDiagram(state.window, screenFrame, specified);
        writeCaption(state.graphWindow, screenFrame, "The Pole-Zero for the Specified Process");
    }
    finishPlot(state.graphWindow);

    if (state.postscriptWanted) {
        writePoleZeroFile(state, postscriptFrame, specified, estimated, twoDiagrams);
    }
    endIfWindowFailed(state.graphWindow);
}

}  // namespace kaldervine
