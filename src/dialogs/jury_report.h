// The Jury test as the coefficient dialog reports it.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "records/arma_model.h"

namespace kaldervine {

// True when every root of the auxiliary polynomial a(0) z^p + ... + a(p) lies strictly
// inside the unit circle, p <= kMaxRoots. Writes a line for each failed condition (a failed
// reduced row's line once for each such row) and, past the preliminary conditions, says so.
bool juryStable(Console& console, const RealVector& coefficients, std::int16_t p);

}  // namespace kaldervine
