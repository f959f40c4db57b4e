// The checks of an estimate and the text of their verdict.
#include "numerics/fit/fit_verdict.h"

#include <cmath>

#include "numerics/fit/estimate_validity.h"
#include "numerics/process/autocovariance.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

void addLine(FitVerdict& verdict, std::string_view code, std::string line) {
    if (verdict.count >= kMaxVerdictLines) return;
    verdict.codes[verdict.count] = code;
    verdict.lines[verdict.count++] = std::move(line);
}

// The data are the sampled autocorrelations the fit was given, lags 0..p+q, the contamination
// included at lag 0 (1 + c there); divided by their lag-0 value they are compared with the
// estimate's autocovariances divided by its gamma(0), lags 1..p+q (lag 0 is 1 on both sides).
// The scale is not compared: the factorisation takes varEpsilon from d(0) exactly, and what its
// stopping rule leaves over in the estimate's variance (a few 1e-6 of it in the recoveries at
// rate 1, against about 1e-7 in the autocorrelations) would be reported for valid fits.
bool reproducesData(const ArmaModel& estimated, const SampledProcess& sampling) {
    const RealVector& c = sampling.autocorrelations;
    const auto last = static_cast<std::int16_t>(estimated.arOrder + estimated.maOrder);
    if (!(c[0] > 0.0)) return false;
    ArmaModel model = estimated;
    if (!computeAutocovariances(model, last) || model.gamma[0] == 0.0) return false;
    for (int k = 1; k <= last; ++k) {
        const double difference = model.gamma[k] / model.gamma[0] - c[k] / c[0];
        // Written so that a difference that is not finite fails too.
        if (!(std::fabs(difference) <= kReproductionTolerance)) return false;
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

FitVerdict judgeFit(const ArmaModel& estimated, const SampledProcess& sampling) {
    FitVerdict verdict;
    const FitReport& fit = estimated.fit;
    if (fit.byLikelihood) {
        if (fit.zeroOnUnitCircle)
            addLine(verdict, "zero-on-unit-circle",
                    "A zero of the estimate lies on the unit circle.");
        return verdict;
    }
    if (!fit.converged) {
        addLine(verdict, "not-converged",
                "The fit did not converge in " + integerText(fit.iterations) + " iterations.");
    }
    if (!fit.factorExists)
        addLine(verdict, "no-factor", noModelLine(estimated.arOrder, estimated.maOrder));
    const bool stationary = modelStationary(estimated);
    if (!stationary) {
        addLine(verdict, "not-stationary",
                "The estimated autoregressive operator is not stationary.");
    }
    if (!modelInvertible(estimated)) {
        addLine(verdict, "not-invertible",
                "The estimated moving-average operator is not invertible.");
    }
    // A non-stationary estimate has no autocovariances to compare; its own line says so.
    if (stationary && !reproducesData(estimated, sampling)) {
        addLine(verdict, "not-reproduced",
                "The estimate does not reproduce the sampled autocorrelations.");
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
