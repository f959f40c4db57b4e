// The two fits of a sampled process, each into a FitResult.
#include "numerics/fit/misspecified_fit.h"

#include <cmath>

#include "numerics/fit/estimation.h"
#include "numerics/fit/whittle_fit.h"
#include "numerics/fit/whittle_workspaces.h"
#include "numerics/roots/polynomial_roots.h"
#include "records/finite_values.h"

namespace kaldervine {
namespace {

// The model stays as FitResult constructs it, so on failure only the status and the reason carry
// information.
FitResult failed(FitStatus status, const char* reason) {
    FitResult result;
    result.status = status;
    result.reason = reason;
    return result;
}

// A model of the orders with alpha(0) = mu(0) = 1 and nothing else set.
ArmaModel emptyEstimate(const FitOrders& orders) {
    ArmaModel model;
    model.arOrder = orders.p;
    model.maOrder = orders.q;
    model.alpha[0] = 1.0;
    model.mu[0] = 1.0;
    return model;
}

// The estimate with its roots, when every coefficient and the variance are finite.
FitResult finished(ArmaModel model) {
    // The check comes before the roots, so that the root finder is not handed a NaN or an
    // infinity; the rejected numbers are dropped with the local model.
    if (!allFinite(model.alpha, model.arOrder) || !allFinite(model.mu, model.maOrder) ||
        !std::isfinite(model.varEpsilon)) {
        return failed(FitStatus::NotFinite, "The fitted coefficients are not finite.");
    }
    model.estimateMade = true;
    model.parametersSet = true;
    // Needs the orders and both coefficient arrays in place; the copy into the result follows, so
    // that it takes the roots along.
    computeModelRoots(model);
    FitResult result;
    result.status = FitStatus::Fitted;
    result.model = model;
    return result;
}

}  // namespace

FitResult fitByAutocovariances(const SampledProcess& sampling, const FitOrders& orders) {
    if (!sampling.sampled) {
        return failed(FitStatus::NotSampled, "The sampled autocorrelations cannot be computed.");
    }
    ArmaModel model = emptyEstimate(orders);
    // The estimation writes straight into the model's fields. When it refuses, whatever it wrote
    // is discarded, as failed() builds a fresh result.
    if (!estimateMisspecifiedModel(orders.p, orders.q, sampling.autocorrelations, model.varEpsilon,
                                   model.mu, model.alpha, model.fit)) {
        return failed(FitStatus::EquationsFailed,
                      "The equations of the fit are singular or ill-conditioned, or their "
                      "iteration diverged.");
    }
    return finished(model);
}

// sampling.sampled is not consulted: a process whose autocorrelations could not be computed can
// still be fitted here.
FitResult fitByLikelihood(const ArmaModel& specified, const SampledProcess& sampling,
                          const FitOrders& orders, const WhittleProgress& progress, int threads) {
    // The fraction counts only under its flag: a fraction of 0.2 with contaminated false enters
    // the fit as 0.
    const double contamination = sampling.contaminated ? sampling.contaminationFraction : 0.0;
    // Must outlive the reference taken from it, so it stays in scope until the fit has returned.
    const BorrowedWhittleWorkspace borrowed;
    WhittleWorkspace& workspace = *borrowed.workspace;
    // Progress and threads are set on every call, so the fit never runs with values from an
    // earlier use of the workspace.
    workspace.progress = progress;
    workspace.threads = threads;
    const WhittleEstimate fit =
        fitWhittleModel(specified, sampling.rate, contamination, orders.p, orders.q, workspace);
    // Tested before the general case below, which would otherwise report it as a failed search.
    if (fit.status == WhittleStatus::NodesExhausted) {
        return failed(FitStatus::QuadratureExhausted,
                      "The sampled spectrum is too sharp for the quadrature of the likelihood.");
    }
    if (fit.status != WhittleStatus::Fitted) {
        return failed(FitStatus::SearchFailed,
                      "No start of the likelihood search reached a finite minimum.");
    }
    ArmaModel model = emptyEstimate(orders);
    // Whole arrays are copied, index 0 included, so the leading ones set by emptyEstimate are
    // overwritten.
    model.alpha = fit.model.alpha;
    model.mu = fit.model.mu;
    // Without a moving-average part mu(0) is put back to exactly 1; for q > 0 the fit's own value
    // stands.
    model.mu[0] = orders.q == 0 ? 1.0 : model.mu[0];
    model.varEpsilon = fit.varEpsilon;
    model.fit = FitReport{};
    model.fit.byLikelihood = true;
    model.fit.zeroOnUnitCircle = fit.zeroOnUnitCircle;
    return finished(model);
}

FitResult fitSampledProcess(FitMethod method, const ArmaModel& specified,
                            const SampledProcess& sampling, const FitOrders& orders,
                            const WhittleProgress& progress, int threads) {
    // Every method other than Likelihood falls through to the autocovariances, so a new enumerator
    // needs its own branch here.
    if (method == FitMethod::Likelihood)
        return fitByLikelihood(specified, sampling, orders, progress, threads);
    return fitByAutocovariances(sampling, orders);
}

}  // namespace kaldervine
