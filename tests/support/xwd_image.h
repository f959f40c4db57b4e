// Test support: screenshots of an X display's root window taken with xwd, and our reading of
// the XWD file format (a big-endian header, the colour table, then the rows of pixels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kaldervine {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row major

    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Reads an XWD file of a TrueColor or DirectColor ZPixmap of 8 to 32 bits per pixel. False
// with the reason in `error` for anything else or a file that is cut short.
bool parseXwd(const std::vector<unsigned char>& file, RgbImage& image, std::string& error);
// The root window of `display` (":n") through `xwd -root -silent`, within 5 s.
bool captureRootWindow(const std::string& display, RgbImage& image, std::string& error);

}  // namespace kaldervine
