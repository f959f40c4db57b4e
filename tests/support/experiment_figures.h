// Test support: the screen figures of a scripted experiment as the in-process headless run
// draws them, and their comparison with a screenshot of the real window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster.h"
#include "support/typical_experiment.h"
#include "support/x_window_info.h"
#include "support/xwd_image.h"

namespace kaldervine::testing {

using Framebuffer = std::array<std::uint8_t, kRasterWidth * kRasterHeight>;

// For each figure of the script: the framebuffer while the figure waits for its RETURN (the
// script is run afresh up to that line, where the typed input runs out), with the fit its
// command line asks for.
std::vector<Framebuffer> headlessFigures(const ExperimentScript& script);
// Looks at the display every 20 ms, for at most `timeoutMs`, until the window titled
// "KALDERVINE" is viewable and shows the figure. The mismatches of the last look (every pixel
// while no window is shown); its screenshot in `screen` and the window's place in `place`.
int waitForFigure(const std::string& display, const Framebuffer& figure, int timeoutMs,
                  RgbImage& screen, WindowPlace& place);
// Palette number 0..15 as 0xRRGGBB, the form of the screenshots' pixels.
std::uint32_t rgbOf(int colour);
// Pixels of the figure in palette colour `colour`.
int inkOf(const Framebuffer& figure, int colour);
// Pixels of the window at `place` in the screenshot that differ from the figure (the window
// shows the 640 x 480 framebuffer at factor 1); every pixel counts when the window is smaller.
int screenMismatches(const RgbImage& screen, const WindowPlace& place, const Framebuffer& figure);

}  // namespace kaldervine::testing
