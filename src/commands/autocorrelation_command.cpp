// The autocorrelation plot command and the continuous autocorrelation figure it shares with
// the misspecification experiment.
#include "commands/autocorrelation_command.h"

#include <string>

#include "commands/command_steps.h"
#include "entry/console_entry.h"
#include "files/cairo_figure_autocorrelation.h"
#include "files/figure_bodies.h"
#include "files/figure_frame.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/continuous_autocorrelation.h"
#include "screen/axes.h"
#include "screen/curves.h"
#include "screen/graph_window.h"
#include "screen/screen_colours.h"

namespace kaldervine {
namespace {

// The command has no notice screen: a beep, then the model dialog.
constexpr MissingModelNotice kAutocorrelationNotice{.beep = true};

// The window with the axes and the process's curve that both continuous figures begin with.
void drawProcessCurve(ProgramState& state, PageLayout& screenFrame, PlotScale& scale,
                      const OrdinateVector& curve) {
    openGraphWindow(state.graphWindow, screenFrame);
    drawAxes(state.window, scale, screenFrame);
    drawCurve(state.window, scale, screenFrame, curve);
}

// After the figure on screen: its file, when one is wanted, asked on a cleared console.
bool figureFileWanted(ProgramState& state) {
    if (!state.postscriptWanted) return false;
    clearConsole(state.console);
    return true;
}

}  // namespace

namespace {

// The bars of autocorrelations 1..n, over n + 1 lags; the scale they were drawn on. The
// continuous function needs the spectrum: it is computed while the bars are shown.
PlotScale showAutocorrelationBars(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                                  OrdinateVector& spectrumOrdinates, PlotScale& plotScale,
                                  std::int16_t n, double smallest) {
    screenFrame.x2 = static_cast<std::int16_t>(screenFrame.x1 + kCurveIntervals);
    PlotScale scale;
    scale.count = kCurveIntervals;
    scale.xMax = n + 1;
    scale.xMin = 0;
    scale.yMax = 1;
    scale.yMin = smallest;

    openGraphWindow(state.graphWindow, screenFrame);
    drawAxes(state.window, scale, screenFrame);
    drawOrdinateBars(state.window, n, scale, screenFrame, model.autocorrelations);
    writeCaption(state.graphWindow, screenFrame,
                 "The autocorrelation function of the specified process"
                 " determined from the ARMA parameters");
    computeSpectrum(model, screenFrame, spectrumOrdinates, plotScale);
    finishPlot(state.graphWindow);
    endIfWindowFailed(state.graphWindow);
    return scale;
}

// The bars stand on 0: where the curve stays above it, the vertical range is widened as
// scaleFromData would widen it for values reaching down to 0, so that no bar starts below the
// frame.
void reachDownToBarBase(PlotScale& scale) {
    if (scale.yMin <= 0.0) return;
    OrdinateVector ends{};
    ends[0] = scale.yMax;
    ends[1] = 0.0;
    PlotScale widened = scale;
    widened.count = 2;
    scaleFromData(widened, ends);
    scale.yMin = widened.yMin;
    scale.yBottom = widened.yBottom;
    scale.yTop = widened.yTop;
}

// Asked after the bars: the continuous function over the same lags, with the bars again.
void offerContinuousAutocorrelation(ProgramState& state, const ArmaModel& model,
                                    PageLayout& screenFrame, PageLayout& postscriptFrame,
                                    const OrdinateVector& spectrumOrdinates, PlotScale& scale,
                                    std::int16_t n) {
    Console& console = state.console;
    writeLine(console);
    writeLine(console, "    THE CONTINUOUS AUTOCORRELATION FUNCTION");
    writeLine(console);
    if (!askYesNo(console, "    Do you wish to plot the continuous autocorrelation function"))
        return;
    writeLine(console, "    This may take time. Please be patient.");

    OrdinateVector curve{};
    double step = (n + 1) / static_cast<double>(kCurveIntervals);
    if (!exactContinuousAutocorrelation(model, step, kCurveIntervals, curve)) {
        continuousAutocorrelation(step, kCurveIntervals, spectrumOrdinates, curve);
    }
    scaleFromData(scale, curve);
    reachDownToBarBase(scale);
    scale.xMax = n + 1;
    scale.xMin = 0;
    plotSampledAutocorrelation(state, model, screenFrame, postscriptFrame, scale, curve, n);
}

}  // namespace

void plotAutocorrelationCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                                PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                                PlotScale& plotScale) {
    Console& console = state.console;
    if (!model.parametersSet && !specifyMissingModel(state, model, kAutocorrelationNotice)) return;
    askPendingPageParameters(state);

    clearConsole(console);
    writeLine(console);
    writeLine(console, "    THEORETICAL AUTOCORRELATION FUNCTION");
    writeLine(console);
    writeLine(console, "    How many autocorrelations do you wish to plot (10 to 50)?");
    std::int16_t n = readIntegerInRange(console, 10, 50);
    if (!computeCommandAutocovariances(state, model, n)) return;
    double smallest = computeAutocorrelations(model, n);
    PlotScale scale = showAutocorrelationBars(state, model, screenFrame, spectrumOrdinates,
                                              plotScale, n, smallest);
    offerContinuousAutocorrelation(state, model, screenFrame, postscriptFrame, spectrumOrdinates,
                                   scale, n);
}

void plotSampledAutocorrelation(ProgramState& state, const ArmaModel& model,
                                PageLayout& screenFrame, PageLayout& postscriptFrame,
                                PlotScale& scale, const OrdinateVector& curve, std::int16_t n) {
    drawProcessCurve(state, screenFrame, scale, curve);
    drawOrdinateBars(state.window, n, scale, screenFrame, model.autocorrelations);
    finishPlot(state.graphWindow);
    if (figureFileWanted(state)) {
        writeOrdinaryFigureFile(
            state, postscriptFrame, kAutocovarianceCaption,
            [&](std::string& text) {
                writeAutocorrelationBodyWithBars(text, scale, postscriptFrame, curve, n,
                                                 model.autocorrelations);
            },
            [&](CairoPage& page) {
                drawCairoAutocorrelationBars(page, postscriptFrame, scale, curve, n,
                                             model.autocorrelations);
            });
    }
    endIfWindowFailed(state.graphWindow);
}

void plotAutocorrelationComparison(ProgramState& state, const ArmaModel& specified,
                                   const ArmaModel& estimated, PageLayout& screenFrame,
                                   PageLayout& postscriptFrame, PlotScale& scale,
                                   const OrdinateVector& process, const OrdinateVector& estimate) {
    drawProcessCurve(state, screenFrame, scale, process);
    setDrawingColour(state.window, kScreenEstimateColour);
    drawCurve(state.window, scale, screenFrame, estimate);
    setDrawingColour(state.window, kScreenProcessColour);
    writeCaption(state.graphWindow, screenFrame,
                 autocorrelationComparisonCaption(kEstimateLineOnScreen));
    finishPlot(state.graphWindow);
    if (figureFileWanted(state)) {
        const std::string caption = autocorrelationComparisonCaption(kEstimateLineInFile);
        writeOrdinaryFigureFile(
            state, postscriptFrame, caption,
            [&](std::string& text) {
                writeAutocorrelationBodyWithCurve(text, scale, postscriptFrame, process, estimate);
            },
            [&](CairoPage& page) {
                drawCairoAutocorrelationComparison(page, postscriptFrame, scale, process, estimate,
                                                   specified.sampleRate, estimated);
            });
    }
    endIfWindowFailed(state.graphWindow);
}

}  // namespace kaldervine
