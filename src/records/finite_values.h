// The guard that keeps NaN and infinities out of listings, figures and files: derived values
// (an estimate, autocovariances, ordinates of a curve) are shown only when every one is finite.
#pragma once

#include <span>

namespace kaldervine {

// True when v(0..last) are all finite; `last` lies below v.size(). Takes a RealVector as well
// as an OrdinateVector.
bool allFinite(std::span<const double> v, int last);

}  // namespace kaldervine
