// The autocorrelation plot command and the continuous autocorrelation figure it shares with
// the misspecification experiment.
#include "commands/autocorrelation_command.h"

#include <string>

#include "commands/command_steps.h"
#include "model/model_dialog.h"
#include "numerics/arma_spectrum.h"
#include "numerics/autocovariance.h"
#include "numerics/continuous_autocorrelation.h"
#include "postscript/figure_bodies.h"
#include "postscript/figure_file.h"
#include "postscript/figure_frame.h"
#include "screen/axes.h"
#include "screen/curves.h"
#include "screen/graph_window.h"
#include "shell/console_entry.h"

namespace kaldervine {
namespace {

// Mode 1 shows the curve with its sampled ordinates; mode 2 the two curves, the estimate's
// dashed.
void writeContinuousFigure(ProgramState& state, int mode, const ArmaModel& model,
                           PageLayout& postscriptFrame, PlotScale& scale,
                           const OrdinateVector& first, const OrdinateVector& second,
                           std::int16_t n) {
    FigureFile file;
    if (!beginFigureFile(state, file)) return;
    writeFigureHeader(file.text, postscriptFrame, state.texWanted);
    if (mode == 2) {
        writeAutocorrelationBodyWithCurve(file.text, scale, postscriptFrame, first, second);
    } else {
        writeAutocorrelationBodyWithBars(file.text, scale, postscriptFrame, first, n,
                                         model.autocorrelations);
    }
    const std::string caption = mode == 2 ? autocorrelationComparisonCaption(kEstimateLineInFile)
                                          : std::string(kAutocovarianceCaption);
    writeFigureClosing(file.text, postscriptFrame, caption, state.texWanted, file.figureNumber);
    finishFigureFile(state, file);
}

}  // namespace

void plotAutocorrelationCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                                PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                                PlotScale& plotScale) {
    Console& console = state.console;
    if (!model.parametersSet) {
        errorBeep(console, 3);
        specifyModel(state, model);
        if (!computeCommandAutocovariances(state, model, listedLags(model))) return;
    }
    askPendingPageParameters(state);

    clearConsole(console);
    writeLine(console);
    writeLine(console, "    THEORETICAL AUTOCORRELATION FUNCTION");
    writeLine(console);
    writeLine(console, "    How many autocorrelations do you wish to plot?");
    std::int16_t n = readIntegerInRange(console, 10, 50);
    if (!computeCommandAutocovariances(state, model, n)) return;
    double smallest = computeAutocorrelations(model, n);

    screenFrame.x2 = static_cast<std::int16_t>(screenFrame.x1 + kCurveIntervals);
    PlotScale scale;
    scale.count = kCurveIntervals;
    scale.xMax = n + 1;
    scale.xMin = 0;
    scale.yMax = 1;
    scale.yMin = smallest;

    openGraphWindow(state, screenFrame);
    drawAxes(state.window, scale, screenFrame);
    drawOrdinateBars(state.window, n, scale, screenFrame, model.autocorrelations);
    writeCaption(state,
                 "The autocorrelation function of the specified process"
                 " determined from the ARMA parameters");
    // The continuous function needs the spectrum; it is computed while the bars are shown.
    computeSpectrum(model, screenFrame, spectrumOrdinates, plotScale);
    finishPlot(state);

    writeLine(console);
    writeLine(console, "    THE CONTINUOUS AUTOCORRELATION FUNCTION");
    writeLine(console);
    if (!askYesNo(console, "    Do you wish to plot the continuous autocorrelation function"))
        return;
    writeLine(console, "    This may take time. Please be patient.");

    OrdinateVector curve{};
    double step = (n + 1) / static_cast<double>(kCurveIntervals);
    continuousAutocorrelation(step, kCurveIntervals, spectrumOrdinates, curve);
    scaleFromData(scale, curve);
    scale.xMax = n + 1;
    scale.xMin = 0;
    plotContinuousAutocorrelation(state, 1, model, screenFrame, postscriptFrame, scale, curve,
                                  curve, n);
}

void plotContinuousAutocorrelation(ProgramState& state, int mode, const ArmaModel& model,
                                   PageLayout& screenFrame, PageLayout& postscriptFrame,
                                   PlotScale& scale, const OrdinateVector& first,
                                   const OrdinateVector& second, std::int16_t n) {
    openGraphWindow(state, screenFrame);
    drawAxes(state.window, scale, screenFrame);
    drawCurve(state.window, scale, screenFrame, first);
    if (mode == 2) {
        setDrawingColour(state.window, kRed);
        drawCurve(state.window, scale, screenFrame, second);
        setDrawingColour(state.window, kYellow);
        writeCaption(state, autocorrelationComparisonCaption(kEstimateLineOnScreen));
    } else {
        drawOrdinateBars(state.window, n, scale, screenFrame, model.autocorrelations);
    }
    finishPlot(state);
    if (!state.postscriptWanted) return;
    clearConsole(state.console);
    writeContinuousFigure(state, mode, model, postscriptFrame, scale, first, second, n);
}

}  // namespace kaldervine
