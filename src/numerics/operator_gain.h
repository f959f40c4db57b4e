// The squared gain of a lag operator on the unit circle, evaluated directly at e^(iw).
#pragma once

#include <cstdint>

#include "model/arma_model.h"

namespace kaldervine {

// |c(0) + c(1) e^(iw) + ... + c(n) e^(inw)|^2 for w in radians, by Horner's rule in complex
// extended precision. Unlike the cosine series of the lag products, it keeps its relative
// accuracy where the gain is tiny (roots near the unit circle), since nothing cancels but
// the factors themselves.
long double squaredGain(const RealVector& c, std::int16_t n, long double w);

}  // namespace kaldervine
