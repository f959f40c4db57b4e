// Pixel checks on the headless framebuffer for the screen-figure tests.
#include "screen/raster_probe.h"

#include <memory>
#include <string>

namespace kaldervine::testing {
namespace {

// Side of a character cell in pixels, so a 65-character line is 520 pixels wide.
constexpr int kGlyphSize = 8;

// Right and bottom are exclusive: {191, 237, 448, 238} covers row 237 alone, columns 191 to 447.
bool inBox(PixelBox box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

}  // namespace

// A negative reading counts as no ink; any colour other than the window's current background
// counts as ink.
bool isInk(const RasterWindow& window, int x, int y) {
    const int pixel = getPixel(window, x, y);
    return pixel >= 0 && pixel != window.background;
}

PixelBox textBox(std::string_view text, int x, int y) {
    return {x, y, x + kGlyphSize * static_cast<int>(text.size()), y + kGlyphSize};
}

::testing::AssertionResult textAt(const RasterWindow& window, std::string_view text, int x, int y) {
    // The same text is drawn alone in a second window and the two are compared over the text's
    // box. The reference takes the current colours of the window under test, so a drawing colour
    // changed since the text was written makes the comparison fail.
    auto reference = std::make_unique<RasterWindow>();
    reference->backend = RasterBackend::Headless;
    initRaster(*reference);
    setBackgroundColour(*reference, window.background);
    clearRaster(*reference);
    setDrawingColour(*reference, window.colour);
    moveTo(*reference, x, y);
    outText(*reference, text);
    const PixelBox box = textBox(text, x, y);
    int referenceInk = 0;
    int differences = 0;
    for (int row = box.top; row < box.bottom; ++row) {
        for (int column = box.left; column < box.right; ++column) {
            if (isInk(*reference, column, row)) ++referenceInk;
            // Colours are compared, not just ink, so a stray mark between the letters also counts.
            if (getPixel(*reference, column, row) != getPixel(window, column, row)) ++differences;
        }
    }
    closeRaster(*reference);
    // Without this, a text of blanks would match an empty area.
    if (referenceInk == 0)
        return ::testing::AssertionFailure() << "\"" << text << "\" draws no pixels";
    if (differences != 0) {
        return ::testing::AssertionFailure() << "\"" << text << "\" not at (" << x << ", " << y
                                             << "): " << differences << " pixels differ";
    }
    return ::testing::AssertionSuccess();
}

// With an empty expected list, all ink in the region is stray. Boxes may overlap, as a pixel
// counts at most once.
int strayInk(const RasterWindow& window, PixelBox region, const std::vector<PixelBox>& expected) {
    int stray = 0;
    for (int row = region.top; row < region.bottom; ++row) {
        for (int column = region.left; column < region.right; ++column) {
            if (!isInk(window, column, row)) continue;
            bool explained = false;
            for (const PixelBox& box : expected) explained = explained || inBox(box, column, row);
            if (!explained) ++stray;
        }
    }
    return stray;
}

// The edges lie 128 columns and 87 rows either side of (319, 219), giving spans of 256 and 174.
PageLayout centredSixCentimetreFrame() {
    PageLayout frame;
    frame.originX = frame.centreX = 319;
    frame.originY = frame.centreY = 219;
    frame.x1 = 191;
    frame.y1 = 132;
    frame.x2 = 447;
    frame.y2 = 306;
    return frame;
}

void openFigureWindow(RasterWindow& window) {
    window.backend = RasterBackend::Headless;
    initRaster(window);
    setBackgroundColour(window, kBlue);
    setDrawingColour(window, kYellow);
    clearRaster(window);
}

}  // namespace kaldervine::testing
