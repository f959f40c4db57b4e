// The spectral density plot command.
#include "commands/spectrum_command.h"

#include <numbers>
#include <string>

#include "commands/command_steps.h"
#include "model/model_dialog.h"
#include "numerics/spectrum.h"
#include "postscript/figure_axes.h"
#include "postscript/figure_curves.h"
#include "postscript/figure_file.h"
#include "postscript/figure_frame.h"
#include "screen/axes.h"
#include "screen/curves.h"
#include "screen/graph_window.h"
#include "shell/console_entry.h"

namespace kaldervine {
namespace {

// The screen plot and the figure file share this text.
constexpr const char* kCaption = "The parametric spectrum of a model specified by the user";

void explainMissingModel(Console& console) {
    clearConsole(console);
    writeLine(console);
    writeLine(console, "    PLOT THE SPECTRUM");
    writeLine(console);
    writeLine(console, "    You have not specified an ARMA model and you have not estimated");
    writeLine(console, "    any parameters. You are asked to specify an ARMA model of which");
    writeLine(console, "    the spectral density function will be displayed.");
    writeLine(console);
    writeLine(console, std::string(59, ' ') + "<RETURN>");
    waitForReturn(console);
}

// Writes the figure from the ordinates and scale already computed for the screen, so both show the
// same curve. The text is built up in `file` between beginFigureFile and finishFigureFile, with
// the header first and the closing last.
void writeSpectrumFigure(ProgramState& state, const ArmaModel& model, PageLayout& postscriptFrame,
                         const OrdinateVector& spectrumOrdinates, PlotScale& plotScale) {
    FigureFile file;
    if (!beginFigureFile(state, file)) return;
    writeFigureHeader(file.text, postscriptFrame, state.texWanted);
    writeSpectrumAxes(file.text, plotScale, postscriptFrame);
    writeFrequencyLabels(file.text, postscriptFrame);
    writeCurve(file.text, plotScale, postscriptFrame, spectrumOrdinates);
    // White noise has a flat density, its variance over 2 pi, so a variance of 2 gives a line at
    // about 0.318.
    if (model.contaminated) {
        // The spectral density of the white-noise contamination.
        writeLevelLine(file.text, plotScale, postscriptFrame,
                       model.noiseVariance / (2.0 * std::numbers::pi));
    }
    writeFigureClosing(file.text, postscriptFrame, kCaption, state.texWanted, file.figureNumber);
    finishFigureFile(state, file);
}

}  // namespace

void plotSpectrumCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                         PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                         PlotScale& plotScale) {
    // This comes first because the computation and the drawing below both use the frames that the
    // page parameters describe.
    askPendingPageParameters(state);
    if (!model.parametersSet) {
        explainMissingModel(state.console);
        specifyModel(state, model);
        // Leaving here happens before a graph window is opened or a figure is begun, and
        // spectrumHeld stays unset by this command.
        if (!computeCommandAutocovariances(state, model, listedLags(model))) return;
    }
    // Fills the caller's ordinates and scale, which the axes, the curve and the figure file then
    // read. It must therefore precede all drawing.
    computeSpectrum(model, screenFrame, spectrumOrdinates, plotScale);

    openGraphWindow(state, screenFrame);
    drawSpectrumAxes(state.window, plotScale, screenFrame);
    drawFrequencyLabels(state.window, screenFrame);
    drawCurve(state.window, plotScale, screenFrame, spectrumOrdinates);
    writeCaption(state, kCaption);
    finishPlot(state);

    // The file is written only after the screen plot is finished, and a figure that cannot be
    // begun does not stop the command.
    if (state.postscriptWanted) {
        writeSpectrumFigure(state, model, postscriptFrame, spectrumOrdinates, plotScale);
    }
    // Set last, once spectrumOrdinates and plotScale hold this model's spectrum.
    model.spectrumHeld = true;
}

}  // namespace kaldervine
