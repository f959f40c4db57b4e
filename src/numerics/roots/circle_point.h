// The point e^(iw) of the unit circle in extended precision, as the spectral integrands take it
// at every node.
#pragma once

namespace kaldervine {

struct CirclePoint {
    long double cos = 1.0L;
    long double sin = 0.0L;
};

// cos w and sin w (w in radians), each within a few units of 2^-64 of the exact value.
CirclePoint circlePoint(long double w);

}  // namespace kaldervine
