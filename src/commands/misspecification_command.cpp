// The misspecification experiment: sample the process's continuous autocorrelation function,
// fit a model of chosen orders, and compare the two in figures.
#include "commands/misspecification_command.h"

#include <cmath>
#include <string>

#include "commands/autocorrelation_command.h"
#include "commands/command_steps.h"
#include "commands/plot_spectrum_command.h"
#include "commands/pole_zero_command.h"
#include "dialogs/sampling_dialog.h"
#include "entry/console_entry.h"
#include "files/cairo_figure_spectrum.h"
#include "files/figure_axes.h"
#include "files/figure_bodies.h"
#include "files/figure_frame.h"
#include "numerics/fit/estimate_validity.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/continuous_autocorrelation.h"
#include "records/finite_values.h"
#include "screen/axes.h"
#include "screen/curves.h"
#include "screen/graph_window.h"
#include "screen/screen_colours.h"

namespace kaldervine {
namespace {

// Blanks before "<RETURN>" below the notice and below the explanatory screen: it ends in
// column 68 and 78, with the longest line above it (68 and 77 characters).
constexpr std::size_t kNoticeReturnColumn = 60;
constexpr std::size_t kExplanationReturnColumn = 70;

constexpr MissingModelNotice kUnderlyingProcessNotice{
    .beep = true,
    .title = "    SPECIFY AN ARMA MODEL FOR THE UNDERLYING PROCESS",
    .explanation = {"    You have  not yet  specified the  ARMA model which will generate",
                    "    the continuous autocovariance function from which values will be",
                    "    sampled that give rise to an estimated model."},
    .returnColumn = kNoticeReturnColumn};

void showExplanation(Console& console) {
    clearConsole(console);
    writeLine(console);
    writeLine(console);
    writeLine(console);
    writeLine(console, "    DETERMINE THE MISSPECIFIED PARAMETERS");
    writeLine(console);
    writeLine(console,
              "    In this section, we infer the parameters  of  a discrete-time ARMA model");
    writeLine(console,
              "    from ordinates that  have been  sampled from the autocovariance function");
    writeLine(console,
              "    of  an already  specified continuous-time ARMA  model that is  supported");
    writeLine(console, "    on the Nyquist interval.");
    writeLine(console);
    writeLine(console,
              "    The correct  model will  be recovered  from  the  autocovariance function");
    writeLine(console,
              "    only if the orders are correctly specified and if the function is sampled");
    writeLine(console,
              "    at the  appropriate rate. The program  allows the orders to be  specified");
    writeLine(console, "    incorrectly and it allows the rate of sampling to be excessive.");
    writeLine(console);
    writeLine(console,
              "    Sampling the  continuous-time  process at an excessive rate will generate");
    writeLine(console,
              "    a discrete-time process that is supported on a subinterval of the Nyquist");
    writeLine(console,
              "    range. A  model fitted to the  resulting autocovariances may deliver some");
    writeLine(console, "    severely misleading estimates.");
    writeLine(console);
    waitForReturnAtColumn(console, kExplanationReturnColumn);
}

std::int16_t submenuChoice(Console& console) {
    clearConsole(console);
    writeLine(console);
    writeLine(console);
    writeLine(console, "    DETERMINE THE MISSPECIFIED PARAMETERS");
    writeLine(console);
    for (const char* item :
         {"         1. Specify the ARMA Orders and the Sampling Rate",
          "         2. Plot the Autocovariance Function and its Sampled Ordinates",
          "         3. Plot the Spectral Density of the Misspecified Model",
          "         4. Plot the Poles and Zeros of the Misspecified Model",
          "         5. RETURN to the Main Menu"}) {
        writeLine(console, item);
        writeLine(console);
    }
    writeLine(console, "                 Select a number from 1 to 5 and press <RETURN>");
    return readIntegerInRange(console, 1, 5);
}

// The plots need an estimate: the sampling dialog runs first when none is present. False when
// the fit could not be made (the dialog has told the user), and the plot is not drawn.
bool ensureEstimate(ProgramState& state, ArmaModel& specified, ArmaModel& estimated) {
    if (!estimated.estimateMade || !estimated.parametersSet) {
        // Shown on the sampling dialog's first screen, which clears this one.
        noteAfterClear(state.console,
                       "    There is no estimate yet: the sampling dialog makes one first.");
        samplingDialog(state.console, state.fitMethod, specified, estimated, state.sampling);
    }
    return estimated.estimateMade && estimated.parametersSet;
}

// A non-stationary estimate has no autocovariances, hence neither spectrum nor
// autocorrelation curve: the user is told in one line instead of a figure.
bool estimateDrawable(Console& console, const ArmaModel& estimated) {
    if (modelStationary(estimated)) return true;
    rejectionBeep(console);
    writeLine(console);
    writeLine(console, kNotStationaryLine);
    pressReturnToContinue(console);
    return false;
}

// varEpsilon of the model such that its variance is 1 (the contamination counted in); false
// when the model has no positive finite variance (a stationary estimate whose moving-average
// operator vanishes, or autocovariances lost to rounding).
bool scaleToUnitVariance(ArmaModel& model) {
    model.varEpsilon = 1.0;
    if (!computeSettledAutocovariances(model, 2)) return false;
    double variance = model.gamma[0] + (model.contaminated ? model.noiseVariance : 0.0);
    if (!std::isfinite(variance) || variance <= 0.0) return false;
    model.varEpsilon = 1.0 / variance;
    return true;
}

void reportUnscaledSpectrum(Console& console) {
    reportUndrawableFigure(console, "    The estimated model has no positive variance by which its",
                           "    spectrum could be compared with that of the process.");
}

// The file's band-limited curve is refilled at the finer resolution of the print, after the
// axes (the refill resets yMax, the axes have fixed yTop by then). The band's edges come from
// the program's scale, `plotScale`.
void writeMisspecifiedSpectrumFigure(ProgramState& state, const ArmaModel& specified,
                                     const ArmaModel& estimated, PageLayout& postscriptFrame,
                                     PlotScale& scale, OrdinateVector& processSpectrum,
                                     const OrdinateVector& estimateSpectrum,
                                     const PlotScale& plotScale) {
    const std::string caption =
        spectrumComparisonCaption(kEstimateLineInFile, specified.contaminated);
    const PlotScale screenScale = scale;
    writeOrdinaryFigureFile(
        state, postscriptFrame, caption,
        [&](std::string& text) {
            writeSpectrumAxes(text, scale, postscriptFrame);
            writeFrequencyLabels(text, postscriptFrame);
            computeSampledSpectrumForPrint(specified, postscriptFrame, processSpectrum, scale,
                                           plotScale);
            writeMisspecifiedSpectrumCurves(text, specified, scale, postscriptFrame,
                                            processSpectrum, estimateSpectrum);
        },
        [&](CairoPage& page) {
            drawCairoMisspecifiedSpectrum(page, postscriptFrame, screenScale, specified, estimated,
                                          estimateSpectrum);
        });
}

// Both models scaled to unit variance: the figure on screen, then its file when wanted.
void showMisspecifiedSpectrum(ProgramState& state, const ArmaModel& specified, ArmaModel& estimated,
                              PageLayout& screenFrame, PageLayout& postscriptFrame,
                              const PlotScale& plotScale) {
    OrdinateVector estimateSpectrum{};
    OrdinateVector processSpectrum{};
    PlotScale estimateScale;
    PlotScale processScale;
    computeSpectrum(estimated, screenFrame, estimateSpectrum, estimateScale);
    computeSampledSpectrum(specified, screenFrame, processSpectrum, processScale);
    if (processScale.yMax > estimateScale.yMax) estimateScale.yMax = processScale.yMax;
    if (!allFinite(estimateSpectrum, estimateScale.count)) {
        reportUnscaledSpectrum(state.console);
        return;
    }

    openGraphWindow(state.graphWindow, screenFrame);
    drawSpectrumAxes(state.window, estimateScale, screenFrame);
    drawFrequencyLabels(state.window, screenFrame);
    setDrawingColour(state.window, kScreenEstimateColour);
    drawCurve(state.window, estimateScale, screenFrame, estimateSpectrum);
    setDrawingColour(state.window, kScreenProcessColour);
    if (specified.contaminated) drawNoiseLevel(state.window, specified, estimateScale, screenFrame);
    writeCaption(state.graphWindow, screenFrame,
                 spectrumComparisonCaption(kEstimateLineOnScreen, specified.contaminated));
    drawBandLimitedCurve(state.window, specified, estimateScale, screenFrame, processSpectrum);
    if (specified.sampleRate > 1) drawBandLimitLine(state.window, screenFrame, specified);
    finishPlot(state.graphWindow);

    if (state.postscriptWanted) {
        writeMisspecifiedSpectrumFigure(state, specified, estimated, postscriptFrame, estimateScale,
                                        processSpectrum, estimateSpectrum, plotScale);
    }
    endIfWindowFailed(state.graphWindow);
}

}  // namespace

void misspecificationCommand(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                             PageLayout& screenFrame, PageLayout& postscriptFrame,
                             OrdinateVector& spectrumOrdinates, PlotScale& plotScale) {
    if (!specified.parametersSet &&
        !specifyMissingModel(state, specified, kUnderlyingProcessNotice))
        return;
    askPendingPageParameters(state);
    if (!specified.spectrumHeld) {
        plotSpectrumCommand(state, specified, screenFrame, postscriptFrame, spectrumOrdinates,
                            plotScale);
    }
    showExplanation(state.console);
    bool leaving = false;
    while (!leaving) {
        switch (submenuChoice(state.console)) {
            case 1:
                samplingDialog(state.console, state.fitMethod, specified, estimated,
                               state.sampling);
                break;
            case 2:
                misspecifiedAutocorrelation(state, specified, estimated, screenFrame,
                                            postscriptFrame, spectrumOrdinates, plotScale);
                break;
            case 3:
                misspecifiedSpectrum(state, specified, estimated, screenFrame, postscriptFrame,
                                     plotScale);
                break;
            case 4:
                poleZeroCommand(state, specified, estimated, screenFrame, postscriptFrame);
                break;
            default:
                leaving = true;
                break;
        }
    }
}

namespace {

// The process's function over n + 1 sampling intervals of length 1 / sampleRate, from the
// exact integrals of its spectrum (from the ordinates only should those fail); its scale, lags
// 0..n + 1.
PlotScale processAutocorrelationCurve(const ArmaModel& specified, const OrdinateVector& ordinates,
                                      std::int16_t n, OrdinateVector& curve) {
    double step = (n + 1) / (specified.sampleRate * static_cast<double>(kCurveIntervals));
    if (!exactContinuousAutocorrelation(specified, step, kCurveIntervals, curve)) {
        continuousAutocorrelation(step, kCurveIntervals, ordinates, curve);
    }
    PlotScale scale;
    scale.count = kCurveIntervals;
    scaleFromData(scale, curve);
    scale.xMax = n + 1;
    scale.xMin = 0;
    return scale;
}

// The estimated discrete model's function over n + 1 of its own time steps; its spectrum
// replaces the process's in the ordinates. The common scale reaches down to both curves.
void estimateAutocorrelationCurve(ArmaModel& estimated, const PageLayout& screenFrame,
                                  OrdinateVector& ordinates, PlotScale& plotScale, std::int16_t n,
                                  OrdinateVector& curve, PlotScale& common) {
    computeSpectrum(estimated, screenFrame, ordinates, plotScale);
    double step = (n + 1) / static_cast<double>(kCurveIntervals);
    if (!exactContinuousAutocorrelation(estimated, step, kCurveIntervals, curve)) {
        continuousAutocorrelation(step, kCurveIntervals, ordinates, curve);
    }
    PlotScale estimateScale = common;
    scaleFromData(estimateScale, curve);
    common.yMin = minReal(common.yMin, estimateScale.yMin);
}

}  // namespace

void misspecifiedAutocorrelation(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                                 PageLayout& screenFrame, PageLayout& postscriptFrame,
                                 OrdinateVector& ordinates, PlotScale& plotScale) {
    Console& console = state.console;
    if (!specified.spectrumHeld) computeSpectrum(specified, screenFrame, ordinates, plotScale);
    if (!ensureEstimate(state, specified, estimated)) return;

    clearConsole(console);
    writeLine(console);
    writeLine(console, "    PLOT THE AUTOCORRELATION FUNCTION");
    writeLine(console);
    writeLine(console, "    How many autocorrelations do you wish to plot (10 to 50)?");
    std::int16_t n = readIntegerInRange(console, 10, 50);
    // Asked first all the same, so that a typed answer file reads the same lines whatever
    // the estimate turned out to be.
    if (!estimateDrawable(console, estimated)) return;
    writeLine(console, "    Plotting the continuous autocovariance functions can take time");

    OrdinateVector processCurve{};
    PlotScale processScale = processAutocorrelationCurve(specified, ordinates, n, processCurve);
    OrdinateVector estimateCurve{};
    estimateAutocorrelationCurve(estimated, screenFrame, ordinates, plotScale, n, estimateCurve,
                                 processScale);
    specified.spectrumHeld = false;
    if (!allFinite(estimateCurve, kCurveIntervals)) {
        reportUndrawableFigure(console,
                               "    The estimated model has no finite autocorrelation function:",
                               "    its spectrum is not finite or has no area.");
        return;
    }

    plotAutocorrelationComparison(state, specified, estimated, screenFrame, postscriptFrame,
                                  processScale, processCurve, estimateCurve);
}

void misspecifiedSpectrum(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                          PageLayout& screenFrame, PageLayout& postscriptFrame,
                          const PlotScale& plotScale) {
    if (!ensureEstimate(state, specified, estimated)) return;
    if (!estimateDrawable(state.console, estimated)) return;
    // Copies of both models are scaled, so that the program's models keep their variances. The
    // process carries the contamination of the data the estimate was fitted to.
    ArmaModel process = specified;
    process.contaminated = state.sampling.contaminated;
    process.noiseVariance = state.sampling.contaminationVariance;
    ArmaModel estimate = estimated;
    if (!scaleToUnitVariance(process) || !scaleToUnitVariance(estimate)) {
        reportUnscaledSpectrum(state.console);
        return;
    }
    // The contamination is part of the variance that is scaled to 1, so its level is scaled
    // with it.
    process.noiseVariance *= process.varEpsilon;
    showMisspecifiedSpectrum(state, process, estimate, screenFrame, postscriptFrame, plotScale);
}

}  // namespace kaldervine
