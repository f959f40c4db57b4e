// Where the 640 x 480 framebuffer stands in a window of any size: enlarged by the largest whole
// factor that fits, or shrunk to fit a window smaller than 640 x 480, centred, the margins left
// to the background colour.
#pragma once

namespace kaldervine {

struct RasterWindow;

struct RasterPlacement {
    int scale = 1;        // each framebuffer pixel covers scale x scale window pixels (enlarged)
    bool shrunk = false;  // the window is narrower than 640 or lower than 480 pixels
    int width = 640;      // window pixels the framebuffer's image covers
    int height = 480;
    int left = 0;  // window pixel of the image's left edge
    int top = 0;   // window pixel of the image's top edge
};

// The largest whole factor, at least 1, by which 640 x 480 fits into width x height pixels,
// and the offsets that centre the enlarged image (odd margins leave the extra pixel on the
// right or bottom). A window smaller than 640 x 480 in either direction shows the whole image
// shrunk to the largest size of aspect 4:3 that fits (whole pixels, rounded down), centred.
RasterPlacement placeRaster(int width, int height);
// The palette number that window pixel (x, y) shows: the background outside the image; the
// framebuffer pixel under it when enlarged; when shrunk, the first pixel in row order of the
// framebuffer block under it that is not the background (so that thin lines and text stay
// visible), else the background.
int shownPixel(const RasterWindow& window, const RasterPlacement& placement, int x, int y);

}  // namespace kaldervine
