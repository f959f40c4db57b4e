// Rounding of real drawing coordinates to pixels, shared by the screen figures: to the nearest
// integer with halves to the even neighbour, held within the 16-bit range of the frame fields.
#pragma once

#include <cmath>

namespace kaldervine {

// Pixels further out than the 16-bit range lie far off any window; holding them there keeps
// the conversion defined for a value that runs away (a huge ordinate, a root far outside).
constexpr double kFarthestPixel = 32767.0;

// rnd(x) as a pixel coordinate; a value that is not a number gives 0.
inline int roundToPixel(double x) {
    if (std::isnan(x)) return 0;
    double rounded = std::nearbyint(x);
    if (rounded > kFarthestPixel) return static_cast<int>(kFarthestPixel);
    if (rounded < -kFarthestPixel) return static_cast<int>(-kFarthestPixel);
    return static_cast<int>(rounded);
}

}  // namespace kaldervine
