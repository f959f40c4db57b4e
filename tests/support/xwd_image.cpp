// Test support: XWD screenshots read into RGB pixels.
#include "support/xwd_image.h"

#include <array>

#include "support/child_process.h"

namespace kaldervine {
namespace {

constexpr int kCaptureTimeoutMs = 5000;
constexpr std::uint32_t kXwdVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
// Five more fields than the enum below names; they are read but not used. The fixed part of the
// header is thus 25 * 4 = 100 bytes.
constexpr std::size_t kHeaderFields = 25;
constexpr std::size_t kColourEntryBytes = 12;  // pixel, red, green, blue, flags, pad

// The header fields in file order, each a big-endian 32-bit number.
enum Field : std::size_t {
    // The enumerators index the decoded header array, so their order must follow the file; an
    // entry left out would shift all later ones.
    kHeaderSize,
    kFileVersion,
    kPixmapFormat,
    kPixmapDepth,
    kPixmapWidth,
    kPixmapHeight,
    kXOffset,
    kByteOrder,
    kBitmapUnit,
    kBitmapBitOrder,
    kBitmapPad,
    kBitsPerPixel,
    kBytesPerLine,
    kVisualClass,
    kRedMask,
    kGreenMask,
    kBlueMask,
    kBitsPerRgb,
    kColormapEntries,
    kColourCount,
};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The component under `mask` scaled to 0..255.
std::uint32_t component(std::uint32_t pixel, std::uint32_t mask) {
    // Without this return the loop below would find no set bit to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t top = mask >> shift;
    // With mask 0xF800 the shift is 11 and top is 31, so pixel 0x8000 gives 16 * 255 / 31 = 131.
    // An 8-bit mask leaves the value unchanged.
    return ((pixel & mask) >> shift) * 255u / top;
}

// Joins the bytes from most to least significant: 11 22 33 (hex) becomes 0x332211 with
// `leastFirst`, else 0x112233.
std::uint32_t readPixel(const unsigned char* p, std::uint32_t bytes, bool leastFirst) {
    std::uint32_t pixel = 0;
    for (std::uint32_t i = 0; i < bytes; ++i) {
        const std::uint32_t b = p[leastFirst ? bytes - 1 - i : i];
        pixel = (pixel << 8) | b;
    }
    return pixel;
}

}  // namespace

bool parseXwd(const std::vector<unsigned char>& file, RgbImage& image, std::string& error) {
    if (file.size() < kHeaderFields * 4) return failWith(error, "XWD header cut short");
    std::array<std::uint32_t, kHeaderFields> h{};
    // The header is big-endian whatever kByteOrder says; that field applies to the pixels only.
    for (std::size_t i = 0; i < kHeaderFields; ++i) h[i] = bigEndian32(&file[4 * i]);
    if (h[kFileVersion] != kXwdVersion || h[kPixmapFormat] != kZPixmap) {
        return failWith(error, "not an XWD ZPixmap of version 7");
    }
    if (h[kVisualClass] != kTrueColor && h[kVisualClass] != kDirectColor) {
        return failWith(error, "XWD visual is not TrueColor");
    }
    const std::uint32_t bits = h[kBitsPerPixel];
    // readPixel takes whole bytes and collects them in 32 bits.
    if (bits % 8 != 0 || bits < 8 || bits > 32)
        return failWith(error, "unsupported bits per pixel");
    // The colour table is skipped, not read: the masks alone give the colours. A header of 107
    // bytes and 256 entries put the pixels at 107 + 3072 = 3179.
    const std::size_t start = h[kHeaderSize] + h[kColourCount] * kColourEntryBytes;
    const std::size_t width = h[kPixmapWidth], height = h[kPixmapHeight];
    const std::size_t bytesPerLine = h[kBytesPerLine], bytes = bits / 8;
    // Rows may be padded: 5 pixels of 3 bytes can occupy 16 bytes, not 15.
    if (bytesPerLine < width * bytes || file.size() < start + bytesPerLine * height) {
        return failWith(error, "XWD pixels cut short");
    }
    // The image is first changed here, so a rejected file leaves the caller's pixels as they were.
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.assign(width * height, 0);
    const bool leastFirst = h[kByteOrder] == 0;
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = readPixel(&file[start + y * bytesPerLine + x * bytes],
                                                  static_cast<std::uint32_t>(bytes), leastFirst);
            image.pixels[y * width + x] = (component(pixel, h[kRedMask]) << 16) |
                                          (component(pixel, h[kGreenMask]) << 8) |
                                          component(pixel, h[kBlueMask]);
        }
    }
    return true;
}

bool captureRootWindow(const std::string& display, RgbImage& image, std::string& error) {
    std::vector<unsigned char> file;
    // Given no output file, xwd writes the screenshot to standard output, which is collected in
    // `file`.
    if (!runCapturingOutput({"xwd", "-root", "-silent", "-display", display}, kCaptureTimeoutMs,
                            file, error)) {
        return false;
    }
    return parseXwd(file, image, error);
}

}  // namespace kaldervine
