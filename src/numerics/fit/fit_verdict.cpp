// The checks of an estimate and the text of their verdict.
#include "numerics/fit/fit_verdict.h"

#include <cmath>

#include "numerics/fit/common_factor.h"
#include "numerics/fit/estimate_validity.h"
#include "numerics/process/autocovariance.h"
#include "numerics/roots/polynomial_roots.h"
#include "numerics/roots/unit_circle.h"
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

// Whether a zero that the likelihood fit names as lying on the circle is left over once the
// common roots are cancelled: a cancelled zero is no zero of the model the estimate stands for.
bool uncancelledZeroOnCircle(const ArmaModel& estimated, const CommonRoots& common) {
    ArmaModel withRoots = estimated;
    if (!withRoots.rootsReady) computeModelRoots(withRoots);
    for (int j = 1; j <= estimated.maOrder; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const Complex zero = withRoots.zeros[k];
        if (!common.zeroCancelled[k] &&
            std::hypot(zero.re, zero.im) >= 1.0 - kBoundaryZeroTolerance)
            return true;
    }
    return false;
}

// The orders left when the k common roots are cancelled.
std::string commonFactorLine(const ArmaModel& estimated, const CommonRoots& common) {
    const auto p = static_cast<std::int16_t>(estimated.arOrder - common.count);
    const auto q = static_cast<std::int16_t>(estimated.maOrder - common.count);
    return "The estimate has a common factor: it is an " + fittedModelName(p, q) +
           " model in disguise.";
}

// The last check of either fit: a factor the two operators share.
void addCommonFactorLine(FitVerdict& verdict, const ArmaModel& estimated,
                         const CommonRoots& common) {
    if (common.count > 0) addLine(verdict, "common-factor", commonFactorLine(estimated, common));
}

}  // namespace

std::string fittedModelName(std::int16_t p, std::int16_t q) {
    return "ARMA(" + integerText(p) + ", " + integerText(q) + ")";
}

FitVerdict judgeFit(const ArmaModel& estimated, const SampledProcess& sampling) {
    FitVerdict verdict;
    const FitReport& fit = estimated.fit;
    const CommonRoots common = commonRoots(estimated);
    if (fit.byLikelihood) {
        if (fit.zeroOnUnitCircle && uncancelledZeroOnCircle(estimated, common)) {
            addLine(verdict, "zero-on-unit-circle",
                    "A zero of the estimate lies on the unit circle.");
        }
        addCommonFactorLine(verdict, estimated, common);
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
    addCommonFactorLine(verdict, estimated, common);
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
