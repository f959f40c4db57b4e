// The sampling-rate and order dialog.
#include "dialogs/sampling_dialog.h"

#include <cmath>
#include <string>

#include "dialogs/model_dialog.h"
#include "dialogs/page_parameters.h"
#include "entry/console_entry.h"
#include "numerics/fit/estimation.h"
#include "numerics/fit/fit_verdict.h"
#include "numerics/fit/whittle_fit.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/process/sampled_autocorrelation.h"
#include "records/finite_values.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr std::int16_t kMaxSampleRate = 8;
constexpr std::int16_t kMaxEstimatedOrder = 8;
// The spectrum is sampled on 0..pi in as many intervals as the frame has pixel columns.
constexpr std::int16_t kSpectrumIntervals = kFrameWidth;

void askSampleRate(Console& console, ArmaModel& specified) {
    clearConsole(console);
    writeLine(console);
    writeLine(console);
    writeLine(console, "  SPECIFY THE SAMPLING RATE");
    writeLine(console);
    writeLine(console,
              "    Specify the rate of sampling in terms of observations per unit of time.");
    writeLine(console,
              "    The sampling rate appropriate to the specified model is one observation");
    writeLine(console, "    per unit of time ");
    writeLine(console);
    writeLine(console, "    Choose the sample rate, a whole number from 1 to " +
                           integerText(kMaxSampleRate));
    specified.sampleRate = readIntegerInRange(console, 1, kMaxSampleRate);
    specified.bandLimitDegrees = 180.0 / specified.sampleRate;
}

void askOrders(Console& console, ArmaModel& estimated) {
    writeLine(console);
    writeLine(console, "    Specify the order of the autoregressive moving-average  model to");
    writeLine(console, "    be estimated from ordinates sampled from the autocovariance");
    writeLine(console, "    function of the continuous time model.");
    writeLine(console);
    writeLine(console, "    What is the order p of the autoregressive operator (0 to " +
                           integerText(kMaxEstimatedOrder) + ")?");
    estimated.arOrder = readIntegerInRange(console, 0, kMaxEstimatedOrder);
    writeLine(console);
    writeLine(console, "    What is the order q of the moving-average operator (0 to " +
                           integerText(kMaxEstimatedOrder) + ")?");
    estimated.maOrder = readIntegerInRange(console, 0, kMaxEstimatedOrder);
}

// The specified model's spectrum on the 256-interval grid that the sampling expects. Before
// the page dialog has ever run the screen frame has no width, so a frame of the standard
// width stands in for it.
void holdSpecifiedSpectrum(ArmaModel& specified, const PageLayout& screenFrame,
                           OrdinateVector& ordinates, PlotScale& plotScale) {
    if (specified.spectrumHeld) return;
    PageLayout layout = screenFrame;
    if (layout.x2 - layout.x1 != kSpectrumIntervals) {
        layout.x1 = 0;
        layout.x2 = kSpectrumIntervals;
    }
    computeSpectrum(specified, layout, ordinates, plotScale);
}

void addContamination(Console& console, ArmaModel& specified, ArmaModel& estimated) {
    writeLine(console,
              "    Specify the contamination as a fraction of the variance of the process,");
    writeLine(console, "    from 0 to 1");
    double c = readRealInRange(console, 0.0, 1.0);
    specified.noiseVariance = c * specified.gamma[0];
    specified.contaminated = true;
    // The fraction itself stays with the estimate: the noise variance is cleared when the
    // misspecification menu is left, before the results file can be written.
    estimated.contaminationAdded = true;
    estimated.contaminationFraction = c;
    estimated.autocorrelations[0] = (c + 1.0) * estimated.autocorrelations[0];
}

// The likelihood fit to the sampled process itself (its spectrum, not the sampled
// autocorrelations), with the contamination the user added.
bool fitByLikelihood(const ArmaModel& specified, const ArmaModel& estimated, std::int16_t p,
                     std::int16_t q, double& varEpsilon, RealVector& mu, RealVector& alpha,
                     FitReport& report) {
    const double contamination =
        estimated.contaminationAdded ? estimated.contaminationFraction : 0.0;
    const WhittleEstimate fit =
        fitWhittleModel(specified, specified.sampleRate, contamination, p, q);
    if (fit.status != WhittleStatus::Fitted) return false;
    report = FitReport{};
    report.byLikelihood = true;
    report.zeroOnUnitCircle = fit.zeroOnUnitCircle;
    varEpsilon = fit.varEpsilon;
    mu = fit.model.mu;
    alpha = fit.model.alpha;
    return true;
}

// The fit into the estimated model, kept only when the sampling and the fit succeeded with
// finite values.
void fitEstimatedModel(Console& console, FitMethod method, const ArmaModel& specified,
                       ArmaModel& estimated, bool sampled) {
    const std::int16_t p = estimated.arOrder;
    const std::int16_t q = estimated.maOrder;
    double varEpsilon = 0.0;
    RealVector mu = estimated.mu;
    RealVector alpha = estimated.alpha;
    FitReport report;
    bool fitted = method == FitMethod::Likelihood
                      ? fitByLikelihood(specified, estimated, p, q, varEpsilon, mu, alpha, report)
                      : sampled && estimateMisspecifiedModel(p, q, estimated.autocorrelations,
                                                             varEpsilon, mu, alpha, report);
    if (fitted && method == FitMethod::Autocovariances && q > 0) {
        writeLine(console, "    The number of iterations was " + integerText(report.iterations, 3));
    }
    if (q == 0) mu[0] = 1.0;
    fitted = fitted && allFinite(alpha, p) && allFinite(mu, q) && std::isfinite(varEpsilon);
    estimated.rootsReady = false;
    if (!fitted) {
        writeLine(console, "    An ARMA(" + integerText(p) + ", " + integerText(q) +
                               ") model cannot be fitted to these autocorrelations");
        estimated.parametersSet = false;
        estimated.estimateMade = false;
        return;
    }
    estimated.alpha = alpha;
    estimated.mu = mu;
    estimated.varEpsilon = varEpsilon;
    estimated.fit = report;
    estimated.parametersSet = true;
}

// Both listings end with the coefficients alpha(0..p) and mu(0..q).
void writeCoefficients(Console& console, const ArmaModel& model) {
    writeLine(console);
    writeLine(console, "    Denominator Coefficients");
    writeLine(console);
    writeCoefficientLines(console, "alpha", model.alpha, model.arOrder);
    writeLine(console);
    writeLine(console, "    Numerator Coefficients");
    writeLine(console);
    writeCoefficientLines(console, "mu", model.mu, model.maOrder);
}

void writeSpecifiedListing(Console& console, const ArmaModel& specified) {
    writeLine(console);
    writeLine(console, "    THE COEFFICIENTS OF THE SPECIFIED MODEL");
    writeLine(console);
    writeLine(console, "    The variance of the white-noise forcing function: " +
                           varianceText(specified.varEpsilon, 6));
    writeLine(console);
    writeLine(console,
              "    The variance of the specified process: " + varianceText(specified.gamma[0], 6));
    writeLine(console);
    if (specified.contaminated) {
        writeLine(console, "    The variance of the white-noise contamination: " +
                               varianceText(specified.noiseVariance, 6));
    }
    writeCoefficients(console, specified);
}

// The orders of the fit. An estimator other than the extended Yule-Walker equations with
// the Newton factorisation names its method on the line after this one.
void writeFittedModelLines(Console& console, const ArmaModel& estimated) {
    writeLine(console,
              "    The fitted model is " + fittedModelName(estimated.arOrder, estimated.maOrder));
    if (estimated.fit.byLikelihood) writeLine(console, "    " + std::string(kLikelihoodMethod));
}

// On the specified model's page, before its single pause, so that typed answers still fit.
void writeEstimatedListing(Console& console, const ArmaModel& estimated) {
    if (!estimated.parametersSet) return;
    writeLine(console);
    writeLine(console, "    THE COEFFICIENTS OF THE ESTIMATED MODEL");
    writeLine(console);
    writeFittedModelLines(console, estimated);
    writeLine(console);
    // Fitted to the autocorrelations: on the scale where the specified process has variance 1.
    writeLine(console, "    The variance of the white-noise forcing function, on the scale");
    writeLine(console, "    where the variance of the specified process is 1: " +
                           varianceText(estimated.varEpsilon, 6));
    writeText(console, verdictText(judgeFit(estimated), "    "));
    writeCoefficients(console, estimated);
}

}  // namespace

void samplingDialog(Console& console, FitMethod fitMethod, ArmaModel& specified,
                    ArmaModel& estimated, const PageLayout& screenFrame, OrdinateVector& ordinates,
                    PlotScale& plotScale) {
    askSampleRate(console, specified);
    askOrders(console, estimated);
    estimated.estimateMade = true;
    specified.contaminated = false;
    bool contaminationWanted =
        askYesNo(console, "    Do you wish to add a white-noise contamination to the process");
    holdSpecifiedSpectrum(specified, screenFrame, ordinates, plotScale);
    const std::int16_t lags = static_cast<std::int16_t>(estimated.arOrder + estimated.maOrder + 1);
    // The exact integrals of the model's spectrum, not the trapezoid over the drawn ordinates.
    const bool sampled = computeSampledAutocorrelations(specified, specified.sampleRate, lags,
                                                        estimated.autocorrelations);
    estimated.sampleRate = specified.sampleRate;  // the rate of the data, for the results file
    estimated.contaminationAdded = false;
    if (contaminationWanted) addContamination(console, specified, estimated);
    fitEstimatedModel(console, fitMethod, specified, estimated, sampled);
    writeSpecifiedListing(console, specified);
    writeEstimatedListing(console, estimated);
    pressReturnToContinue(console);
    clearConsole(console);
}

}  // namespace kaldervine
