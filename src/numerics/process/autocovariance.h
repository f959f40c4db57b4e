// Theoretical autocovariances and autocorrelations of an ARMA model. Lags start at 0;
// alpha(0) divides, mu(0) is not normalised.
#pragma once

#include <cstdint>
#include <string>

#include "records/arma_model.h"

namespace kaldervine {

// gamma(0..max(r, lags)), r = max(p, q), with the forcing variance varEpsilon, solved in
// extended precision and refined until the printed digits are right wherever the system's
// condition allows; where the refinement stalls (poles crowded at the unit circle) its last
// iterate is taken, which may be wrong in every digit. For searches that evaluate many
// models (the likelihood fit). Returns false (gamma unspecified) when the linear system is
// singular or a value is not finite.
bool computeAutocovariances(ArmaModel& model, std::int16_t lags);
// The same, solved again in multiple precision (autocovariance_multiprecision.h) where the
// extended refinement leaves the values unsettled, so that every 64-bit value is that of the
// model as stored: for every value that is printed or scales a figure.
bool computeSettledAutocovariances(ArmaModel& model, std::int16_t lags);
// The settled values with errorBounds(0..max(r, lags)): a bound on |gamma(i) - exact
// gamma(i)| for the model as stored (its 64-bit coefficients), the final rounding to 64 bits
// included; false where no solve settles them.
bool computeAutocovariances(ArmaModel& model, std::int16_t lags, RealVector& errorBounds);
// Whether every digit that the variance notation writes for gamma(0..lags) of the model is
// right: each error bound stays below a tenth of a unit in the value's last printed decimal.
// False also when the autocovariances cannot be computed.
bool autocovariancesTrusted(const ArmaModel& model, std::int16_t lags);
// Returned by certainSignificantDigits when every printed digit is right.
constexpr int kEveryPrintedDigit = 1000;
// How many leading significant digits of every value that the variance notation writes for
// gamma(0..lags) are right (each error bound below a tenth of a unit in that digit's place),
// kEveryPrintedDigit when all of them are, 0 when the autocovariances cannot be computed.
int certainSignificantDigits(const ArmaModel& model, std::int16_t lags);
// The note that goes under a listing of gamma(0..lags) whose printed digits are not all
// right, without indentation ("Only the first 16 significant digits of each are certain");
// empty when every printed digit is right.
std::string uncertainDigitsNote(const ArmaModel& model, std::int16_t lags);
// autocorrelations(0..n) = gamma(i) / gamma(0); returns the smallest, never above 0.
double computeAutocorrelations(ArmaModel& model, std::int16_t n);

}  // namespace kaldervine
