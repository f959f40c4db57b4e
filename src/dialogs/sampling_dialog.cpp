// The sampling-rate and order dialog.
#include "dialogs/sampling_dialog.h"

#include <string>

#include "dialogs/fit_progress_notice.h"
#include "dialogs/model_dialog.h"
#include "entry/console_entry.h"
#include "numerics/fit/fit_verdict.h"
#include "numerics/fit/misspecified_fit.h"
#include "numerics/process/process_sampling.h"
#include "platform/core_count.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr std::int16_t kMaxSampleRate = 8;
constexpr std::int16_t kMaxEstimatedOrder = 8;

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

FitOrders askOrders(Console& console) {
    writeLine(console);
    writeLine(console, "    Specify the order of the autoregressive moving-average  model to");
    writeLine(console, "    be estimated from ordinates sampled from the autocovariance");
    writeLine(console, "    function of the continuous time model.");
    writeLine(console);
    writeLine(console, "    What is the order p of the autoregressive operator (0 to " +
                           integerText(kMaxEstimatedOrder) + ")?");
    FitOrders orders;
    orders.p = readIntegerInRange(console, 0, kMaxEstimatedOrder);
    writeLine(console);
    writeLine(console, "    What is the order q of the moving-average operator (0 to " +
                           integerText(kMaxEstimatedOrder) + ")?");
    orders.q = readIntegerInRange(console, 0, kMaxEstimatedOrder);
    return orders;
}

// The fraction c of the process variance, 0..1; 0 when no contamination is wanted.
double askContamination(Console& console, bool wanted) {
    if (!wanted) return 0.0;
    writeLine(console,
              "    Specify the contamination as a fraction of the variance of the process,");
    writeLine(console, "    from 0 to 1");
    return readRealInRange(console, 0.0, 1.0);
}

// What the fit said: the iterations of the moving-average factorisation, or the line of a
// model that cannot be fitted, with the reason under it for a likelihood fit.
void reportFit(Console& console, FitMethod method, const FitOrders& orders,
               const FitResult& result) {
    if (result.status == FitStatus::Fitted) {
        if (method == FitMethod::Autocovariances && orders.q > 0) {
            writeLine(console, "    The number of iterations was " +
                                   integerText(result.model.fit.iterations, 3));
        }
        return;
    }
    writeLine(console, "    An " + fittedModelName(orders.p, orders.q) +
                           " model cannot be fitted to these autocorrelations");
    if (method == FitMethod::Likelihood) writeLine(console, "    " + result.reason);
}

// The fitted model replaces the estimate; without one the estimate is absent and keeps its
// coefficients and variance, with the orders asked for.
void keepEstimate(const FitOrders& orders, const FitResult& result, ArmaModel& estimated) {
    if (result.status == FitStatus::Fitted) {
        estimated = result.model;
        return;
    }
    estimated.arOrder = orders.p;
    estimated.maOrder = orders.q;
    estimated.parametersSet = false;
    estimated.estimateMade = false;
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

void writeSpecifiedListing(Console& console, const ArmaModel& specified,
                           const SampledProcess& sampling) {
    writeLine(console);
    writeLine(console, "    THE COEFFICIENTS OF THE SPECIFIED MODEL");
    writeLine(console);
    writeLine(console, "    The variance of the white-noise forcing function: " +
                           varianceText(specified.varEpsilon, 6));
    writeLine(console);
    writeLine(console,
              "    The variance of the specified process: " + varianceText(specified.gamma[0], 6));
    writeLine(console);
    if (sampling.contaminated) {
        writeLine(console, "    The variance of the white-noise contamination: " +
                               varianceText(sampling.contaminationVariance, 6));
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
void writeEstimatedListing(Console& console, const ArmaModel& estimated,
                           const SampledProcess& sampling) {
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
    writeText(console, verdictText(judgeFit(estimated, sampling), "    "));
    writeCoefficients(console, estimated);
}

}  // namespace

void samplingDialog(Console& console, FitMethod fitMethod, ArmaModel& specified,
                    ArmaModel& estimated, SampledProcess& sampling) {
    askSampleRate(console, specified);
    const FitOrders orders = askOrders(console);
    const bool contaminationWanted =
        askYesNo(console, "    Do you wish to add a white-noise contamination to the process");
    const double fraction = askContamination(console, contaminationWanted);
    const auto lags = static_cast<std::int16_t>(orders.p + orders.q + 1);
    sampling = sampleProcess(specified, specified.sampleRate, lags, contaminationWanted, fraction);
    FitProgressNotice notice = startFitProgressNotice(console, steadyFitClock());
    // The user waits for this one fit: it may have every core.
    const FitResult result = fitSampledProcess(fitMethod, specified, sampling, orders,
                                               fitProgressHook(notice), coreCount());
    reportFit(console, fitMethod, orders, result);
    keepEstimate(orders, result, estimated);
    writeSpecifiedListing(console, specified, sampling);
    writeEstimatedListing(console, estimated, sampling);
    pressReturnToContinue(console);
    clearConsole(console);
}

}  // namespace kaldervine
