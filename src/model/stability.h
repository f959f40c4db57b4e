// The Jury test of an autoregressive operator given by its coefficients.
#pragma once

#include <cstdint>

#include "model/arma_model.h"
#include "platform/console.h"

namespace kaldervine {

// True when every root of the auxiliary polynomial a(0) z^p + ... + a(p) lies strictly
// inside the unit circle, p <= kMaxRoots. Writes its diagnostic lines to the console; the
// caller's coefficients are left alone.
bool juryStable(Console& console, RealVector coefficients, std::int16_t p);

}  // namespace kaldervine
