// Test support: the screen figures of a scripted experiment as the in-process headless run
// draws them, and their comparison with a screenshot of the real window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/raster.h"
#include "support/typical_experiment.h"
#include "support/x_window_info.h"
#include "support/xwd_image.h"

namespace kaldervine::testing {

using Framebuffer = std::array<std::uint8_t, kRasterWidth * kRasterHeight>;

// For each figure of the script: the framebuffer while the figure waits for its RETURN (the
// script is run afresh up to that line, where the typed input runs out).
std::vector<Framebuffer> headlessFigures(const ExperimentScript& script);
// Pixels of the figure in palette colour `colour`.
int inkOf(const Framebuffer& figure, int colour);
// Pixels of the window at `place` in the screenshot that differ from the figure (the window
// shows the 640 x 480 framebuffer at factor 1); every pixel counts when the window is smaller.
int screenMismatches(const RgbImage& screen, const WindowPlace& place, const Framebuffer& figure);

}  // namespace kaldervine::testing
