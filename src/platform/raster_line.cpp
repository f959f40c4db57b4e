// Straight lines of the raster window: the nearest-pixel line of 1 or 3 pixels, lineTo from
// the current position and the rectangle of four edges (pixel rules on the declarations).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/raster.h"

namespace kaldervine {
namespace {

// floor(a / b) for b > 0.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Plots the line as (major, minor) pairs, major from `start` to `start + length`
// (length >= 0), minor = startMinor + rnd(slope * t) with halves upward. `plot` receives
// (major, minor). Only majors within 0..limit - 1 are walked: the rest would be clipped.
template <typename Plot>
void walkLine(int start, int startMinor, int length, int minorDelta, int limit, Plot plot) {
    const int first = std::max(0, start) - start;
    const int last = std::min(length, limit - 1 - start);
    for (int t = first; t <= last; ++t) {
        if (length == 0) {
            plot(start, startMinor);
            continue;
        }
        const std::int64_t twice = 2 * static_cast<std::int64_t>(minorDelta) * t + length;
        const std::int64_t offset = floorDivide(twice, 2 * static_cast<std::int64_t>(length));
        plot(start + t, static_cast<int>(startMinor + offset));
    }
}

}  // namespace

void drawLine(RasterWindow& window, int x0, int y0, int x1, int y1) {
    window.dirty = true;
    const int across = window.thickness == 3 ? 1 : 0;  // neighbours on each side
    const int colour = window.colour;
    if (std::abs(static_cast<long>(x1) - x0) >= std::abs(static_cast<long>(y1) - y0)) {
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        walkLine(x0, y0, x1 - x0, y1 - y0, kRasterWidth, [&](int x, int y) {
            for (int k = -across; k <= across; ++k) putPixel(window, x, y + k, colour);
        });
        return;
    }
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    walkLine(y0, x0, y1 - y0, x1 - x0, kRasterHeight, [&](int y, int x) {
        for (int k = -across; k <= across; ++k) putPixel(window, x + k, y, colour);
    });
}

void lineTo(RasterWindow& window, int x, int y) {
    drawLine(window, window.currentX, window.currentY, x, y);
    moveTo(window, x, y);
}

void drawRectangle(RasterWindow& window, int x1, int y1, int x2, int y2) {
    drawLine(window, x1, y1, x2, y1);
    drawLine(window, x2, y1, x2, y2);
    drawLine(window, x2, y2, x1, y2);
    drawLine(window, x1, y2, x1, y1);
}

void setLineThickness(RasterWindow& window, int pixels) {
    window.thickness = pixels == 3 ? 3 : 1;
}

}  // namespace kaldervine
