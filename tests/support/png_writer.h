// PNG pictures of the raster window's framebuffer, so that tests and developers can look at a
// figure: 640 x 480 pixels, 8-bit RGB, the palette numbers shown in their standard colours.
#pragma once

#include <string>

#include "platform/raster.h"

namespace kaldervine {

// Writes the framebuffer to the PNG file at `path` (created or replaced). False when the file
// cannot be created or written; then an older file at `path` stays as it was and no partial
// file is left behind. Nothing is printed.
bool writeRasterPng(const RasterWindow& window, const std::string& path);

}  // namespace kaldervine
