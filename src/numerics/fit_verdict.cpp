// The checks of an estimate and the text of their verdict.
#include "numerics/fit_verdict.h"

#include <cmath>

#include "numerics/autocovariance.h"
#include "numerics/estimate_validity.h"
#include "shell/number_notation.h"

namespace kaldervine {
namespace {

void addLine(FitVerdict& verdict, std::string line) {
    if (verdict.count < kMaxVerdictLines) verdict.lines[verdict.count++] = std::move(line);
}

// The data are the autocorrelations the fit was given, lags 0..p+q, the contamination
// included at lag 0 (1 + c there). Both they and the estimate's autocovariances are divided
// by that lag-0 value: lags 1.. then compare autocorrelations, and lag 0 compares the
// estimate's variance with the data's, which a fit that matches only the shape would miss.
bool reproducesData(const ArmaModel& estimated) {
    const RealVector& c = estimated.autocorrelations;
    const auto last = static_cast<std::int16_t>(estimated.arOrder + estimated.maOrder);
    if (!(c[0] > 0.0)) return false;
    ArmaModel model = estimated;
    if (!computeAutocovariances(model, last)) return false;
    for (int k = 0; k <= last; ++k) {
        // Written so that a value that is not finite fails too.
        if (!(std::fabs(model.gamma[k] - c[k]) / c[0] <= kReproductionTolerance)) return false;
    }
    return true;
}

// Without a moving-average part nothing is iterated: the autoregression's own variance is
// what comes out negative.
std::string noModelLine(std::int16_t p, std::int16_t q) {
    const std::string start = "No " + fittedModelName(p, q) + " model has these autocorrelations: ";
    if (q == 0) return start + "the estimated variance is negative.";
    return start + "the estimate is the last iterate.";
}

}  // namespace

std::string fittedModelName(std::int16_t p, std::int16_t q) {
    return "ARMA(" + integerText(p) + ", " + integerText(q) + ")";
}

FitVerdict judgeFit(const ArmaModel& estimated) {
    FitVerdict verdict;
    const FitReport& fit = estimated.fit;
    if (!fit.converged) {
        addLine(verdict,
                "The fit did not converge in " + integerText(fit.iterations) + " iterations.");
    }
    if (!fit.factorExists) addLine(verdict, noModelLine(estimated.arOrder, estimated.maOrder));
    const bool stationary = modelStationary(estimated);
    if (!stationary) addLine(verdict, "The estimated autoregressive operator is not stationary.");
    if (!operatorInvertible(estimated.mu, estimated.maOrder)) {
        addLine(verdict, "The estimated moving-average operator is not invertible.");
    }
    // A non-stationary estimate has no autocovariances to compare; its own line says so.
    if (stationary && !reproducesData(estimated)) {
        addLine(verdict, "The estimate does not reproduce the sampled autocorrelations.");
    }
    return verdict;
}

std::string verdictText(const FitVerdict& verdict, std::string_view indent) {
    std::string text;
    for (int i = 0; i < verdict.count; ++i) {
        text.append(indent);
        text.append(verdict.lines[i]);
        text.push_back('\n');
    }
    return text;
}

}  // namespace kaldervine
