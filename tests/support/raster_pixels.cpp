// Test support for the raster window: pixel sets of a colour and of string art.
#include "support/raster_pixels.h"

namespace kaldervine {

PixelSet pixelsOfColour(const RasterWindow& window, int colour) {
    PixelSet set;
    for (int y = 0; y < kRasterHeight; ++y) {
        for (int x = 0; x < kRasterWidth; ++x) {
            if (getPixel(window, x, y) == colour) set.insert({x, y});
        }
    }
    return set;
}

PixelSet pixelsOfArt(int left, int top, std::initializer_list<std::string_view> art) {
    PixelSet set;
    int y = top;
    for (const std::string_view row : art) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            if (row[static_cast<std::size_t>(i)] == '#') set.insert({left + i, y});
        }
        ++y;
    }
    return set;
}

void openHeadless(RasterWindow& window) {
    window.backend = RasterBackend::Headless;
    initRaster(window);
}

}  // namespace kaldervine
