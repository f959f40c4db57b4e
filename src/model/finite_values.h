// The guard that keeps NaN and infinities out of listings and files: derived values (an
// estimate, autocovariances) are shown only when every one of them is finite.
#pragma once

#include "model/arma_model.h"

namespace kaldervine {

// True when v(0..last) are all finite.
bool allFinite(const RealVector& v, int last);

}  // namespace kaldervine
