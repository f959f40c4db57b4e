// The page dialog: whether figure files are written and wrapped for TeX, and the height of the
// figure frame, from which the screen frame (pixels) and the PostScript frame (points) follow.
#pragma once

#include "platform/console.h"
#include "records/page_layout.h"

namespace kaldervine {

// The frame is 9.0 cm wide: 256 pixels on screen, 256 points on paper.
constexpr std::int16_t kFrameWidth = 256;
// Heights in centimetres outside this range are clamped silently.
constexpr double kMinFrameHeightCm = 3.0;
constexpr double kMaxFrameHeightCm = 9.5;

// The whole dialog: asks for PostScript output and, only when wanted, for the TeX wrapper
// (texWanted keeps its value otherwise); then the frame. Sets the four drawing switches of
// both frames.
void specifyPageParameters(Console& console, bool& postscriptWanted, bool& texWanted,
                           PageLayout& screenFrame, PageLayout& postscriptFrame);

// Asks for the frame height h (cm) and computes both frames: the screen frame round(14.5 h)
// pixels above and below (centreX, centreY), the PostScript frame 256 x 2 round(36 h / 2.54)
// points from (0, 0). Rounding halves to even.
void specifyFrame(Console& console, PageLayout& screenFrame, PageLayout& postscriptFrame);

}  // namespace kaldervine
