// The spectral density plot command.
#include "commands/plot_spectrum_command.h"

#include <optional>
#include <string>

#include "commands/command_steps.h"
#include "files/cairo_figure_spectrum.h"
#include "files/figure_bodies.h"
#include "files/figure_frame.h"
#include "geometry/figure_geometry.h"
#include "numerics/process/arma_spectrum.h"
#include "screen/axes.h"
#include "screen/curves.h"
#include "screen/graph_window.h"

namespace kaldervine {
namespace {

// The purpose line completes the notice's last sentence, "an ARMA model of which", so it must read
// on from there.
constexpr MissingModelNotice kSpectrumNotice = unspecifiedModelNotice(
    "    PLOT THE SPECTRUM", "    the spectral density function will be displayed.");

// The file shows the contamination's own density as a level line; the screen does not.
void writeSpectrumFigure(ProgramState& state, const ArmaModel& model, PageLayout& postscriptFrame,
                         const OrdinateVector& spectrumOrdinates, PlotScale& plotScale) {
    // Stays empty for an uncontaminated model; both writers below receive the same value, so the
    // level does not depend on the file format.
    std::optional<double> level;
    if (model.contaminated) level = noiseDensity(model.noiseVariance);
    // At most one of the two lambdas runs, chosen by the file name. They capture by reference,
    // which holds because they are called before this function returns.
    writeOrdinaryFigureFile(
        state, postscriptFrame, kSpectrumCaption,
        [&](std::string& text) {
            writeSpectrumBody(text, plotScale, postscriptFrame, spectrumOrdinates, level);
        },
        [&](CairoPage& page) {
            drawCairoSpectrum(page, postscriptFrame, plotScale, spectrumOrdinates, level);
        });
}

}  // namespace

void plotSpectrumCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                         PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                         PlotScale& plotScale) {
    askPendingPageParameters(state);
    // A failed start returns before the window is opened, leaving the ordinates and spectrumHeld
    // as they were.
    if (!model.parametersSet && !specifyMissingModel(state, model, kSpectrumNotice)) return;
    // Afresh every time, whatever spectrumHeld says: the model may be contaminated now.
    computeSpectrum(model, screenFrame, spectrumOrdinates, plotScale);

    openGraphWindow(state.graphWindow, screenFrame);
    drawSpectrumAxes(state.window, plotScale, screenFrame);
    drawFrequencyLabels(state.window, screenFrame);
    drawCurve(state.window, plotScale, screenFrame, spectrumOrdinates);
    writeCaption(state.graphWindow, screenFrame, kSpectrumCaption);
    finishPlot(state.graphWindow);

    // The file reuses the ordinates and scale of the screen figure; only the frame differs.
    if (state.postscriptWanted) {
        writeSpectrumFigure(state, model, postscriptFrame, spectrumOrdinates, plotScale);
    }
    endIfWindowFailed(state.graphWindow);
    // Tells the misspecification commands that the shared ordinates hold this model's spectrum, so
    // they need not compute it again. misspecifiedAutocorrelation clears the flag after
    // overwriting them with the estimate's.
    model.spectrumHeld = true;
}

}  // namespace kaldervine
