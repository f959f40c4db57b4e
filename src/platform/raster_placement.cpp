// The placement of the framebuffer in its window: the whole enlargement factor and centring.
#include "platform/raster_placement.h"

#include <algorithm>

#include "platform/raster.h"

namespace kaldervine {

RasterPlacement placeRaster(int width, int height) {
    RasterPlacement placement;
    placement.scale = std::max(1, std::min(width / kRasterWidth, height / kRasterHeight));
    placement.left = (width - kRasterWidth * placement.scale) / 2;
    placement.top = (height - kRasterHeight * placement.scale) / 2;
    return placement;
}

}  // namespace kaldervine
