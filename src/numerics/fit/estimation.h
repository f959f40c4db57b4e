// Estimation of a (possibly misspecified) ARMA(p, q) model from autocorrelations c(0..p+q):
// extended Yule-Walker equations for alpha, Newton-Raphson factorisation for mu.
#pragma once

#include <cstdint>

#include "records/arma_model.h"

namespace kaldervine {

// alpha(0..p), for q > 0 mu(0..q), and varEpsilon; for q > 0 report.iterations counts the
// Newton steps of the factorisation.
// Returns false, writing nothing and leaving the outputs as they were, when a linear system
// is singular, the Yule-Walker system's condition number (its norm taken at least at c(0))
// exceeds 1e10, the filtered variance d(0) is not positive or an iterate is not finite.
// `report` receives how the factorisation ended and whether the autocovariances of the
// filtered process have a real MA(q) factor at all (for q = 0: a variance d(0) >= 0).
bool estimateMisspecifiedModel(std::int16_t p, std::int16_t q, RealVector c, double& varEpsilon,
                               RealVector& mu, RealVector& alpha, FitReport& report);
// The same for a caller that needs no report.
bool estimateMisspecifiedModel(std::int16_t p, std::int16_t q, RealVector c, double& varEpsilon,
                               RealVector& mu, RealVector& alpha);
bool estimateAutoregressive(std::int16_t p, std::int16_t q, RealVector c, double& v,
                            RealVector& alpha);
// Solves mu(0) mu(j) + ... + mu(q-j) mu(q) = d(j), j = 0..q, q >= 1; normalises mu(0) = 1.
// Sets report.iterations and report.converged; after 10 steps without convergence the last
// iterate is used.
bool factoriseMovingAverage(RealVector& mu, double& varEpsilon, RealVector d, std::int16_t q,
                            FitReport& report);
bool hasConverged(std::int16_t q, const RealVector& delta, const RealVector& mu);

}  // namespace kaldervine
