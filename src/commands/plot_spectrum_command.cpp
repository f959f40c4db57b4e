// The spectral density plot command.
#include "commands/plot_spectrum_command.h"

#include <optional>

#include "commands/command_steps.h"
#include "model/model_dialog.h"
#include "numerics/arma_spectrum.h"
#include "postscript/figure_bodies.h"
#include "postscript/figure_file.h"
#include "postscript/figure_frame.h"
#include "screen/axes.h"
#include "screen/curves.h"
#include "screen/figure_geometry.h"
#include "screen/graph_window.h"

namespace kaldervine {
namespace {

// The file shows the contamination's own density as a level line; the screen does not.
void writeSpectrumFigure(ProgramState& state, const ArmaModel& model, PageLayout& postscriptFrame,
                         const OrdinateVector& spectrumOrdinates, PlotScale& plotScale) {
    FigureFile file;
    if (!beginFigureFile(state, file)) return;
    std::optional<double> level;
    if (model.contaminated) level = noiseDensity(model.noiseVariance);
    writeFigureHeader(file.text, postscriptFrame, state.texWanted);
    writeSpectrumBody(file.text, plotScale, postscriptFrame, spectrumOrdinates, level);
    writeFigureClosing(file.text, postscriptFrame, kSpectrumCaption, state.texWanted,
                       file.figureNumber);
    finishFigureFile(state, file);
}

}  // namespace

void plotSpectrumCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                         PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                         PlotScale& plotScale) {
    askPendingPageParameters(state);
    if (!model.parametersSet) {
        explainMissingModel(state.console, "    PLOT THE SPECTRUM",
                            "    the spectral density function will be displayed.");
        specifyModel(state, model);
        if (!computeCommandAutocovariances(state, model, listedLags(model))) return;
    }
    // Afresh every time, whatever spectrumHeld says: the model may be contaminated now.
    computeSpectrum(model, screenFrame, spectrumOrdinates, plotScale);

    openGraphWindow(state, screenFrame);
    drawSpectrumAxes(state.window, plotScale, screenFrame);
    drawFrequencyLabels(state.window, screenFrame);
    drawCurve(state.window, plotScale, screenFrame, spectrumOrdinates);
    writeCaption(state, kSpectrumCaption);
    finishPlot(state);

    if (state.postscriptWanted) {
        writeSpectrumFigure(state, model, postscriptFrame, spectrumOrdinates, plotScale);
    }
    model.spectrumHeld = true;
}

}  // namespace kaldervine
