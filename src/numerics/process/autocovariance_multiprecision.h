// The autocovariance system of an ARMA model solved in multiple precision, for the models
// whose poles crowd so near the unit circle that extended precision cannot settle it.
#pragma once

#include "records/arma_model.h"

namespace kaldervine {

// Whether an error bound on an autocovariance leaves its 64-bit value and its printed digits
// as they are: below a hundredth of the spacing of 64-bit values there, or of a unit in the
// last decimal that the variance notation prints.
bool autocovarianceSettled(double value, long double bound);

// gamma(0..last), last >= r = max(p, q), of the model as stored (its 64-bit coefficients),
// rounded to 64 bits, with errorBounds(0..last) bounding |gamma(i) - exact gamma(i)|, the
// rounding to 64 bits included. Solved at 40 decimal digits, and again at 80, 160 and 320
// while the error bound of the solution leaves a 64-bit value or a printed decimal
// unsettled. False (gamma unspecified) for a singular system or a result beyond 64 bits.
bool multiprecisionAutocovariances(const ArmaModel& model, int last, RealVector& gamma,
                                   RealVector& errorBounds);

}  // namespace kaldervine
