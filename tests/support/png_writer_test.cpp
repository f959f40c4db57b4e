// PNG pictures of the framebuffer: read back, every pixel has its palette colour; a file that
// cannot be written is reported.
#include "support/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/raster_palette.h"
#include "support/raster_pixels.h"

namespace kaldervine {
namespace {

// The process id keeps test processes that run at the same time from sharing a file.
std::filesystem::path scratchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("kaldervine-png-" + std::to_string(getpid()) + "-" + name);
}

// The RGB bytes of a PNG file, or nothing when it cannot be read.
std::vector<png_byte> readRgb(const std::filesystem::path& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // The format is chosen between the two read calls: it makes libpng deliver 8-bit RGB, and
    // `PNG_IMAGE_SIZE` depends on it for the buffer's size.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    // The sizes are set only after a complete read, so after a failure the caller's zeros remain
    // and its size checks fail.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

TEST(WriteRasterPng, EveryPixelHasItsPaletteColour) {
    static RasterWindow window;
    openHeadless(window);
    for (int colour = 0; colour < 16; ++colour) {
        setDrawingColour(window, colour);
        drawLine(window, 0, colour, 639, colour);
        // The centres run from x = 20 to 620 in steps of 40; with radius 15 neighbouring circles
        // stay 10 pixels apart and inside the picture, so each colour keeps its own shape.
        drawCircle(window, 40 * colour + 20, 240, 15);
    }
    moveTo(window, 100, 400);
    outText(window, "KALDERVINE");
    const std::filesystem::path path = scratchFile("palette.png");
    ASSERT_TRUE(writeRasterPng(window, path));
    int width = 0, height = 0;
    const std::vector<png_byte> rgb = readRgb(path, width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    // Mismatches are counted and checked once, since a check per pixel could print up to 307200
    // failures.
    int wrong = 0;
    for (int i = 0; i < 640 * 480; ++i) {
        const RgbColour c = paletteRgb(window.pixels[static_cast<std::size_t>(i)]);
        // Both buffers run row by row from the top, so pixel i has its three bytes at 3 * i; pixel
        // 640, the first of the second row, starts at byte 1920.
        const png_byte* p = &rgb[static_cast<std::size_t>(3 * i)];
        wrong += (p[0] != c.red || p[1] != c.green || p[2] != c.blue) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));
    std::filesystem::remove(path);
}

TEST(WriteRasterPng, ReportsAFileThatCannotBeCreated) {
    static RasterWindow window;
    // The parent folder is never created, so the writer cannot open its partial file there; the
    // last check shows that it did not create the folder either.
    const std::filesystem::path path = scratchFile("missing-folder") / "figure.png";
    EXPECT_FALSE(writeRasterPng(window, path));
    EXPECT_FALSE(std::filesystem::exists(path.parent_path()));
}

}  // namespace
}  // namespace kaldervine
