// Where the 640 x 480 framebuffer stands in a window of any size: enlarged by the largest whole
// factor that fits, centred, the margins left to the background colour.
#pragma once

namespace kaldervine {

struct RasterPlacement {
    int scale = 1;  // each framebuffer pixel covers scale x scale window pixels
    int left = 0;   // window pixel of the framebuffer's left edge; negative when cropped
    int top = 0;    // window pixel of the framebuffer's top edge; negative when cropped
};

// The largest whole factor, at least 1, by which 640 x 480 fits into width x height pixels
// (an area smaller than 640 x 480 gets factor 1 and crops the image evenly), and the offsets
// that centre the enlarged image (odd margins leave the extra pixel on the right or bottom).
RasterPlacement placeRaster(int width, int height);

}  // namespace kaldervine
