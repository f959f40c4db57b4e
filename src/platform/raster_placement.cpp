// The placement of the framebuffer in its window: the whole enlargement factor or the shrunk
// size, the centring, and the pixel a window pixel shows.
#include "platform/raster_placement.h"

#include <algorithm>

#include "platform/raster.h"

namespace kaldervine {
namespace {

// The largest 4:3 image inside width x height: limited by the width or by the height.
void shrinkToFit(RasterPlacement& placement, int width, int height) {
    placement.shrunk = true;
    if (width * kRasterHeight <= height * kRasterWidth) {
        placement.width = width;
        placement.height = width * kRasterHeight / kRasterWidth;
    } else {
        placement.height = height;
        placement.width = height * kRasterWidth / kRasterHeight;
    }
}

// The first framebuffer pixel of a shrunk block that is not the background. The block of
// window pixel (u, v) of the image spans columns u * 640 / w up to (u + 1) * 640 / w, at
// least one, and the rows likewise.
int firstInkOfBlock(const RasterWindow& window, const RasterPlacement& p, int u, int v) {
    const int x0 = u * kRasterWidth / p.width;
    const int x1 = std::max(x0 + 1, (u + 1) * kRasterWidth / p.width);
    const int y0 = v * kRasterHeight / p.height;
    const int y1 = std::max(y0 + 1, (v + 1) * kRasterHeight / p.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const int pixel = getPixel(window, x, y);
            if (pixel >= 0 && pixel != window.background) return pixel;
        }
    }
    return window.background;
}

}  // namespace

RasterPlacement placeRaster(int width, int height) {
    RasterPlacement placement;
    if (width < kRasterWidth || height < kRasterHeight) {
        shrinkToFit(placement, std::max(width, 0), std::max(height, 0));
    } else {
        placement.scale = std::min(width / kRasterWidth, height / kRasterHeight);
        placement.width = kRasterWidth * placement.scale;
        placement.height = kRasterHeight * placement.scale;
    }
    placement.left = (width - placement.width) / 2;
    placement.top = (height - placement.height) / 2;
    return placement;
}

int shownPixel(const RasterWindow& window, const RasterPlacement& placement, int x, int y) {
    const int u = x - placement.left;
    const int v = y - placement.top;
    if (u < 0 || v < 0 || u >= placement.width || v >= placement.height) return window.background;
    if (placement.shrunk) return firstInkOfBlock(window, placement, u, v);
    return getPixel(window, u / placement.scale, v / placement.scale);
}

}  // namespace kaldervine
