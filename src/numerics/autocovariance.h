// Theoretical autocovariances and autocorrelations of an ARMA model. Lags start at 0;
// alpha(0) divides, mu(0) is not normalised.
#pragma once

#include <cstdint>

#include "model/arma_model.h"

namespace kaldervine {

// gamma(0..max(r, lags)), r = max(p, q), with the forcing variance varEpsilon. Returns false
// (gamma unspecified) when the linear system is singular.
bool computeAutocovariances(ArmaModel& model, std::int16_t lags);
// autocorrelations(0..n) = gamma(i) / gamma(0); returns the smallest, never above 0.
double computeAutocorrelations(ArmaModel& model, std::int16_t n);

}  // namespace kaldervine
