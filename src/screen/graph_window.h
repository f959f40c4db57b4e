// The life of the graphics window around one figure: opening it in the figure colours (and
// centring the screen frame the first time), the caption below the frame, the prompt, closing.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/console.h"
#include "platform/raster.h"
#include "records/page_layout.h"

namespace kaldervine {

// Captions up to this length fit on one line below the 256-pixel frame.
constexpr std::size_t kOneLineCaption = 65;
// The exit status when the graphics window cannot be opened or its display is lost.
constexpr int kGraphicsFailureStatus = 1;

// What the window's life needs from the program: the console it alternates with (it waits
// there and ends the program through it), the raster itself, and whether the screen frame is
// still centred on (0, 0), which lasts until the first window of the run has told its size.
struct GraphWindow {
    Console& console;
    RasterWindow& raster;
    bool centreOffsetPending = true;
    // Figures are drawn but never shown (the command line's --no-window): the console says so
    // where the window would be, and the RETURN that closes a figure is still read.
    bool windowless = false;
    // The window of the figure now drawn could not be opened: the figure is not shown, its
    // file is still asked for, then endIfWindowFailed ends the program.
    bool windowFailed = false;
};

// Opens a fresh window: blue background, yellow drawing colour, cleared. On the first opening of
// the run (graph.centreOffsetPending) moves `frame` (the screen frame, still centred on (0, 0))
// to 20 pixels above the middle of the window and records that centre. The window's events are
// served while the console waits, until finishPlot; RETURN or Escape in the window ends that
// wait as RETURN on the console does. A window that cannot be opened (after the retries of
// initRaster) sets `windowFailed`: the console says "    FATAL ERROR: graphics initialisation
// error" and that the program ends after the figure's file; the figure is drawn without a
// window. A display lost while the window is up ends the program with status 1 and, after the
// console has been given back, "    The graphics display was lost: the program ends.".
void openGraphWindow(GraphWindow& graph, PageLayout& frame);
// After a figure and its file (asked for or not): when its window could not be opened, the
// program ends with status 1 and, after the console has been given back, "    FATAL ERROR:
// graphics initialisation error". Nothing otherwise.
void endIfWindowFailed(GraphWindow& graph);
// Number of characters of the first caption line: the whole text when it has at most 65
// characters (or has no space); otherwise up to and including the space nearest the middle,
// the earlier of two equally near.
std::size_t captionBreak(std::string_view text);
// The caption centred below the screen frame, at rows y2 + 60 and, when split, y2 + 75.
void writeCaption(GraphWindow& graph, const PageLayout& screenFrame, std::string_view text);
// "To Continue, Close the Graph Window and Press <RETURN>" centred at row 10.
void writeContinuePrompt(RasterWindow& window);
// The end of every screen figure: the prompt in the window, on the console the line "    The
// figure is shown in the graphics window: press <RETURN> here to continue", a typed line, the
// window closed, the console cleared. A figure not shown (windowless, or its window failed)
// says instead "    The figure is not shown: press <RETURN> to go on".
void finishPlot(GraphWindow& graph);

}  // namespace kaldervine
