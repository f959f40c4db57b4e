// Placeholder of the raster layer until the framebuffer and the SDL window are built.
#include "platform/raster.h"

namespace kaldervine {

int initRaster(RasterWindow& window) {
    if (window.simulatedInitFailure != 0) return window.simulatedInitFailure;
    window.open = true;
    return 0;
}
void closeRaster(RasterWindow& window) { window.open = false; }
void setBackgroundColour(RasterWindow& window, int colour) { window.background = static_cast<std::uint8_t>(colour); }
void setDrawingColour(RasterWindow& window, int colour) { window.colour = static_cast<std::uint8_t>(colour); }
void clearRaster(RasterWindow& window) { window.pixels.fill(window.background); }
int maxX(const RasterWindow&) { return kRasterWidth - 1; }
int maxY(const RasterWindow&) { return kRasterHeight - 1; }
void moveTo(RasterWindow& window, int x, int y) { window.currentX = x; window.currentY = y; }
void lineTo(RasterWindow& window, int x, int y) { window.currentX = x; window.currentY = y; }
void drawLine(RasterWindow&, int, int, int, int) {}
void drawRectangle(RasterWindow&, int, int, int, int) {}
void drawCircle(RasterWindow&, int, int, int) {}
void setLineThickness(RasterWindow& window, int pixels) { window.thickness = pixels; }
int textWidth(const RasterWindow&, std::string_view text) { return 8 * static_cast<int>(text.size()); }
void outText(RasterWindow&, std::string_view) {}
void serveRasterEvents(void*) {}

}  // namespace kaldervine
