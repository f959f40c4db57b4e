// PNG encoding of the Cairo figures through libpng. Cairo's own PNG writer compresses at
// zlib's default level and takes about 60 ms for a 300-dpi figure; level 1 with the Sub
// filter takes a few, for files some 30 per cent larger.
#include "files/png_encoding.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kaldervine {
namespace {

constexpr double kMetresPerInch = 0.0254;

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp /*png*/) {}

// One row of Cairo's RGB24 (native-endian 32-bit words 0x00RRGGBB) as R, G, B bytes.
void rowToRgb(const unsigned char* source, std::size_t width, std::vector<png_byte>& row) {
    for (std::size_t x = 0; x < width; ++x) {
        std::uint32_t word = 0;
        std::memcpy(&word, source + 4 * x, sizeof word);
        row[3 * x] = static_cast<png_byte>((word >> 16) & 0xff);
        row[3 * x + 1] = static_cast<png_byte>((word >> 8) & 0xff);
        row[3 * x + 2] = static_cast<png_byte>(word & 0xff);
    }
}

// The rows after the header; libpng reports its failures by longjmp to the caller's setjmp.
void writeRows(png_structp png, cairo_surface_t* image) {
    const auto width = static_cast<std::size_t>(cairo_image_surface_get_width(image));
    const auto height = static_cast<std::size_t>(cairo_image_surface_get_height(image));
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(image));
    const unsigned char* data = cairo_image_surface_get_data(image);
    std::vector<png_byte> row(3 * width);
    for (std::size_t y = 0; y < height; ++y) {
        rowToRgb(data + y * stride, width, row);
        png_write_row(png, row.data());
    }
}

}  // namespace

bool encodePng(cairo_surface_t* image, double dotsPerInch, std::string& bytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendPngBytes, flushNothing);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    const auto width = static_cast<png_uint_32>(cairo_image_surface_get_width(image));
    const auto height = static_cast<png_uint_32>(cairo_image_surface_get_height(image));
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto perMetre = static_cast<png_uint_32>(std::lround(dotsPerInch / kMetresPerInch));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    writeRows(png, image);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace kaldervine
