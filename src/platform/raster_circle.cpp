// The circle outline of the raster window: the midpoint circle, all eight octants.
#include <cstdint>

#include "platform/raster.h"

namespace kaldervine {
namespace {

void plotOctants(RasterWindow& window, int x, int y, int u, int v) {
    const int colour = window.colour;
    const int offsets[8][2] = {{u, v}, {-u, v}, {u, -v}, {-u, -v},
                               {v, u}, {-v, u}, {v, -u}, {-v, -u}};
    for (const auto& o : offsets) putPixel(window, x + o[0], y + o[1], colour);
}

}  // namespace

void drawCircle(RasterWindow& window, int x, int y, int radius) {
    window.dirty = true;
    if (radius < 0) return;
    // decision = (u + 1)^2 + v^2 - v - r^2: negative while the midpoint between rows v and
    // v - 1 of the next column lies inside the circle, so the next column keeps row v.
    int u = 0;
    int v = radius;
    std::int64_t decision = 1 - static_cast<std::int64_t>(radius);
    while (u <= v) {
        plotOctants(window, x, y, u, v);
        if (decision < 0) {
            decision += 2 * static_cast<std::int64_t>(u) + 3;
        } else {
            decision += 2 * (static_cast<std::int64_t>(u) - v) + 5;
            --v;
        }
        ++u;
    }
}

}  // namespace kaldervine
