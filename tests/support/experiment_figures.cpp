// Screen figures of a scripted experiment, headless and on screen.
#include "support/experiment_figures.h"

#include <chrono>
#include <thread>

#include "platform/raster_palette.h"
#include "program/command_line.h"
#include "support/child_process.h"
#include "support/scripted_session.h"

namespace kaldervine::testing {
namespace {

// Produces the expected framebuffers of an experiment in process and counts how many pixels of a
// real window differ from them. headlessFigures gives the reference, and waitForFigure takes
// screenshots until screenMismatches finds none or time runs out. Framebuffers hold palette
// numbers and screenshots hold colours, so rgbOf converts the former before they are compared.
constexpr int kPollMs = 20;

}  // namespace

std::uint32_t rgbOf(int colour) {
    const RgbColour c = paletteRgb(colour);
    // Red 255, green 128 and blue 0 give 0xFF8000.
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

std::vector<Framebuffer> headlessFigures(const ExperimentScript& script) {
    std::vector<const char*> argv{"kaldervine"};
    for (const auto& argument : script.arguments) argv.push_back(argument.c_str());
    const CommandLine line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    std::vector<Framebuffer> figures;
    for (std::size_t end : script.figureReturns) {
        ScriptedProgram p(
            {script.lines.begin(), script.lines.begin() + static_cast<std::ptrdiff_t>(end)});
        p.console.beepWaits = false;
        p.state.fitMethod = line.fitMethod;
        p.run();
        figures.push_back(p.window.pixels);
    }
    return figures;
}

int waitForFigure(const std::string& display, const Framebuffer& figure, int timeoutMs,
                  RgbImage& screen, WindowPlace& place) {
    const long long deadline = monotonicMs() + timeoutMs;
    // Starts at 307200, every pixel, so a window that never appears cannot pass for a match.
    int wrong = kRasterWidth * kRasterHeight;
    while (wrong != 0 && monotonicMs() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        // A look without a window or a screenshot leaves the count of the previous look unchanged.
        if (!windowViewable(display, "KALDERVINE", place)) continue;
        std::string error;
        if (!captureRootWindow(display, screen, error)) continue;
        wrong = screenMismatches(screen, place, figure);
    }
    return wrong;
}

int inkOf(const Framebuffer& figure, int colour) {
    int count = 0;
    for (std::uint8_t pixel : figure) count += pixel == colour ? 1 : 0;
    return count;
}

int screenMismatches(const RgbImage& screen, const WindowPlace& place, const Framebuffer& figure) {
    // Too small a window cannot show the figure at factor 1, so no pixel is compared.
    if (place.width < kRasterWidth || place.height < kRasterHeight) {
        return kRasterWidth * kRasterHeight;
    }
    int wrong = 0;
    for (int y = 0; y < kRasterHeight; ++y) {
        for (int x = 0; x < kRasterWidth; ++x) {
            const int sx = place.left + x;
            const int sy = place.top + y;
            // Part of the window may lie off the screen; those pixels count as wrong, and the test
            // keeps `at` from being called outside the image.
            const bool inside = sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height;
            // Rows lie one after another: x = 5, y = 2 is index 2 * 640 + 5 = 1285.
            const std::size_t i =
                static_cast<std::size_t>(y) * kRasterWidth + static_cast<std::size_t>(x);
            wrong += inside && screen.at(sx, sy) == rgbOf(figure[i]) ? 0 : 1;
        }
    }
    return wrong;
}

}  // namespace kaldervine::testing
