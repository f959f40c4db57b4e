// Whether autocovariances d(0..q) belong to a real moving average of order q. By the
// Fejer-Riesz theorem they do exactly when D(w) = d(0) + 2 (d(1) cos w + ... + d(q) cos q w),
// 2 pi times the spectral density, is nowhere negative on [0, pi] (w in radians).
#pragma once

#include <cstdint>

#include "records/arma_model.h"

namespace kaldervine {

// D may fall below zero by this fraction of |d(0)| + 2 (|d(1)| + ... + |d(q)|), the largest
// value |D| can take, and still count as touching zero: a minimum that is zero in exact
// arithmetic (a zero of the factor on the unit circle) comes out a few roundings either side.
constexpr double kFactorTolerance = 1e-12;

// True when min D(w) over [0, pi] is at least -kFactorTolerance times the scale above, so
// that mu(0) mu(j) + ... + mu(q-j) mu(q) = d(j), j = 0..q, has a real solution. q in 0..25;
// q = 0 asks only d(0) >= 0. Coefficients that are not finite: false.
bool movingAverageFactorExists(const RealVector& d, std::int16_t q);

}  // namespace kaldervine
