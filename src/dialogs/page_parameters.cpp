// The page dialog and the frames computed from the height typed there.
#include "dialogs/page_parameters.h"

#include <cmath>

#include "entry/console_entry.h"

namespace kaldervine {
namespace {

// A height of 6 cm gives a half-height of 87 pixels, so the screen frame is 174 pixels tall.
constexpr double kPixelsPerCm = 14.5;        // half-height in pixels per centimetre of height
constexpr double kHalfPointsPerInch = 36.0;  // 72 points to the inch, halved
constexpr double kCmPerInch = 2.54;

// In the default rounding mode nearbyint sends halves to the even neighbour: 3 cm gives 43.5 and
// becomes 44, while 5 cm gives 72.5 and becomes 72.
std::int16_t roundedToEven(double x) {
    return static_cast<std::int16_t>(std::nearbyint(x));
}

void setDrawingSwitches(PageLayout& frame) {
    frame.showXScale = true;
    frame.showYScale = true;
    frame.showFrame = true;
    frame.showYLabels = true;
}

void writeFrameQuestion(Console& console) {
    writeLine(console, "    Specify the frame surrounding the graph.");
    writeLine(console, "    5cm x 3cm <= width x height <= 13.5cm x 9.5cm.");
    writeLine(console);
    writeLine(console, "    For two diagrams per page use 9cm times 6cm");
    writeLine(console, "    For three diagrams per page use 9cm times 3.75cm");
    writeLine(console);
    writeLine(console, "     In this application, the width is pre-specified at");
    writeLine(console, "     9.0cm, which corresponds to 256 pixel points");
    writeLine(console);
    writeLine(console, "              Specify the height in cm, from 3 to 9.5");
}

}  // namespace

// Asks for the output form first and the height second, then turns on the same drawing switches in
// both frames.
void specifyPageParameters(Console& console, bool& postscriptWanted, bool& texWanted,
                           PageLayout& screenFrame, PageLayout& postscriptFrame) {
    clearConsole(console);
    writeLine(console);
    writeLine(console, "     SPECIFY THE PAGE PARAMETERS");
    writeLine(console);
    postscriptWanted = askYesNo(console, "     Do you want to output in PostScript?");
    // Without PostScript this question is skipped and texWanted keeps its earlier value.
    if (postscriptWanted) texWanted = askYesNo(console, "     Do you want a Textures Format?");
    specifyFrame(console, screenFrame, postscriptFrame);
    setDrawingSwitches(screenFrame);
    setDrawingSwitches(postscriptFrame);
}

// Needs the centre of screenFrame to be set beforehand, since the screen corners are measured from
// it. The PostScript frame starts at its own origin and takes only the height from the dialog.
void specifyFrame(Console& console, PageLayout& screenFrame, PageLayout& postscriptFrame) {
    writeFrameQuestion(console);
    // The accepted range keeps both half-heights small enough for the 16-bit conversions that
    // follow.
    const double h = readRealInRange(console, kMinFrameHeightCm, kMaxFrameHeightCm);

    const std::int16_t cx = screenFrame.centreX;
    const std::int16_t cy = screenFrame.centreY;
    const std::int16_t halfWidth = kFrameWidth / 2;
    // Rounding the half-height once and using it on both sides keeps the frame symmetric about the
    // centre row.
    const std::int16_t halfHeight = roundedToEven(kPixelsPerCm * h);
    screenFrame.originX = cx;
    screenFrame.originY = cy;
    screenFrame.x1 = static_cast<std::int16_t>(cx - halfWidth);
    screenFrame.y1 = static_cast<std::int16_t>(cy - halfHeight);
    screenFrame.x2 = static_cast<std::int16_t>(cx + halfWidth);
    screenFrame.y2 = static_cast<std::int16_t>(cy + halfHeight);

    // The height in points is found by rounding half of it and doubling the result, which makes it
    // even. For 6 cm, 36 * 6 / 2.54 is about 85.04, which rounds to 85 and gives 170 points.
    postscriptFrame.x1 = 0;
    postscriptFrame.y1 = 0;
    postscriptFrame.x2 = kFrameWidth;
    // An even number of points close to h centimetres.
    postscriptFrame.y2 =
        static_cast<std::int16_t>(2 * roundedToEven(kHalfPointsPerInch * h / kCmPerInch));
}

}  // namespace kaldervine
