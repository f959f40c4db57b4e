// Whether an estimated model's operators are stationary and invertible, judged by the roots of
// their auxiliary polynomials, and the one line that stands for what a non-stationary estimate
// lacks wherever its autocovariances, spectrum or autocorrelation curve would be shown.
#pragma once

#include <cstdint>
#include <string_view>

#include "numerics/roots/unit_circle.h"
#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// True when the root's modulus is below 1 - kUnitCircleTolerance; false for a root on or
// outside the circle and for a root that is not finite.
bool strictlyInsideUnitCircle(Complex root);

// True when every root of the auxiliary polynomial c(0) z^n + ... + c(n) lies strictly inside
// the unit circle. n <= 0 (no roots) is stationary; c(0) = 0 or a coefficient that is not
// finite is not. n is at most kMaxRoots.
bool operatorStationary(const RealVector& c, std::int16_t n);
// The same test for a moving-average operator: a root on or outside the circle makes it not
// invertible.
bool operatorInvertible(const RealVector& c, std::int16_t n);
// operatorStationary of the model's autoregressive operator alpha(0..arOrder), and
// operatorInvertible of its moving-average operator mu(0..maOrder); from the roots the model
// holds when rootsReady (they are those of its coefficients), else from the coefficients.
bool modelStationary(const ArmaModel& model);
bool modelInvertible(const ArmaModel& model);

// Shown, with its indentation, in place of the figures and the listing of a non-stationary
// estimate.
inline constexpr std::string_view kNotStationaryLine =
    "    The estimated model is not stationary: it has no autocovariances.";

}  // namespace kaldervine
