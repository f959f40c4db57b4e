// PNG bytes of a rendered Cairo image, written by libpng with fast compression and the
// image's resolution recorded (its pHYs chunk), so that a PNG figure is ready in a few
// milliseconds and prints at its size.
#pragma once

#include <cairo.h>

#include <string>

namespace kaldervine {

// Appends the PNG of `image` (a CAIRO_FORMAT_RGB24 image surface, flushed) to `bytes` as
// 8-bit RGB at `dotsPerInch`; false when libpng fails.
bool encodePng(cairo_surface_t* image, double dotsPerInch, std::string& bytes);

}  // namespace kaldervine
