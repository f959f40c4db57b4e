// The fit of one cell, as the sampling dialog makes it: the exact sampled autocorrelations at
// lags 0..p+q+1, the contamination at lag 0, then the extended Yule-Walker fit; or the
// likelihood fit to the sampled spectrum.
#include "experiments/cell_fit.h"

#include <cmath>
#include <mutex>

#include "numerics/fit/estimation.h"
#include "numerics/fit/fit_verdict.h"
#include "numerics/fit/whittle_fit.h"
#include "numerics/process/sampled_autocorrelation.h"
#include "records/finite_values.h"

namespace kaldervine {
namespace {

// The likelihood fit keeps its quadrature's buffers in function-local statics, so two of its
// fits must not run at once: they take turns here. Only this file knows.
std::mutex likelihoodTurn;

bool fitByLikelihood(const ArmaModel& specified, const PlanCell& cell, ArmaModel& estimate) {
    WhittleEstimate fit;
    {
        const std::lock_guard<std::mutex> turn(likelihoodTurn);
        fit = fitWhittleModel(specified, cell.rate, cell.contamination, cell.p, cell.q);
    }
    if (fit.status != WhittleStatus::Fitted) return false;
    estimate.fit = FitReport{};
    estimate.fit.byLikelihood = true;
    estimate.fit.zeroOnUnitCircle = fit.zeroOnUnitCircle;
    estimate.varEpsilon = fit.varEpsilon;
    estimate.mu = fit.model.mu;
    estimate.alpha = fit.model.alpha;
    return true;
}

bool fitByAutocovariances(const ArmaModel& specified, const PlanCell& cell, ArmaModel& estimate) {
    const auto lags = static_cast<std::int16_t>(cell.p + cell.q + 1);
    if (!computeSampledAutocorrelations(specified, cell.rate, lags, estimate.autocorrelations)) {
        return false;
    }
    if (estimate.contaminationAdded) {
        estimate.autocorrelations[0] = (cell.contamination + 1.0) * estimate.autocorrelations[0];
    }
    return estimateMisspecifiedModel(cell.p, cell.q, estimate.autocorrelations, estimate.varEpsilon,
                                     estimate.mu, estimate.alpha, estimate.fit);
}

}  // namespace

CellFit fitCell(const ArmaModel& specified, const PlanCell& cell) {
    CellFit result;
    ArmaModel& estimate = result.estimate;
    estimate.arOrder = cell.p;
    estimate.maOrder = cell.q;
    estimate.sampleRate = cell.rate;
    estimate.bandLimitDegrees = 180.0 / cell.rate;
    estimate.contaminationAdded = cell.contamination > 0.0;
    estimate.contaminationFraction = cell.contamination;
    estimate.estimateMade = true;
    bool fitted = cell.fit == FitMethod::Likelihood
                      ? fitByLikelihood(specified, cell, estimate)
                      : fitByAutocovariances(specified, cell, estimate);
    if (cell.q == 0) estimate.mu[0] = 1.0;
    fitted = fitted && allFinite(estimate.alpha, cell.p) && allFinite(estimate.mu, cell.q) &&
             std::isfinite(estimate.varEpsilon);
    estimate.parametersSet = fitted;
    result.fitted = fitted;
    if (!fitted) {
        result.reason = "An " + fittedModelName(cell.p, cell.q) +
                        " model cannot be fitted to these autocorrelations";
    }
    return result;
}

}  // namespace kaldervine
