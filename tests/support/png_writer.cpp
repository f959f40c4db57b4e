// PNG pictures of the raster framebuffer through libpng. libpng reports errors by longjmp, so
// the part that may jump holds no C++ object with a destructor.
#include "support/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/raster_palette.h"

namespace kaldervine {
namespace {

constexpr int kRgbBytes = 3;

void quietWarning(png_structp, png_const_charp) {}

// The framebuffer as rows of RGB bytes, top row first.
std::vector<png_byte> rgbRows(const RasterWindow& window) {
    std::vector<png_byte> rgb;
    rgb.reserve(window.pixels.size() * kRgbBytes);
    for (const std::uint8_t number : window.pixels) {
        const RgbColour c = paletteRgb(number);
        rgb.insert(rgb.end(), {c.red, c.green, c.blue});
    }
    return rgb;
}

// True when libpng wrote the whole picture; `rows` points at kRasterHeight rows.
bool encodePng(std::FILE* file, png_bytepp rows) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kRasterWidth, kRasterHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeRasterPng(const RasterWindow& window, const std::string& path) {
    std::vector<png_byte> rgb = rgbRows(window);
    std::vector<png_bytep> rows(kRasterHeight);
    for (int y = 0; y < kRasterHeight; ++y) {
        rows[static_cast<std::size_t>(y)] =
            rgb.data() + static_cast<std::size_t>(y) * kRasterWidth * kRgbBytes;
    }
    // Written beside the target and renamed, so that a failure never leaves half a picture
    // nor destroys an older one.
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return false;
    const bool encoded = encodePng(file, rows.data());
    const bool closed = std::fclose(file) == 0;
    if (encoded && closed && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    std::remove(partial.c_str());
    return false;
}

}  // namespace kaldervine
