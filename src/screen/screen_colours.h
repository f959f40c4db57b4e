// The palette colours of the screen figures on their blue background: the process in yellow,
// the estimate in light cyan (red on blue is hard to read), the reference lines of the
// pole-zero diagrams (circle and axes) in light blue, so that the roots' marks stand out.
#pragma once

#include "platform/raster.h"

namespace kaldervine {

inline constexpr int kScreenProcessColour = kYellow;
inline constexpr int kScreenEstimateColour = kLightCyan;
inline constexpr int kScreenGuideColour = kLightBlue;

}  // namespace kaldervine
