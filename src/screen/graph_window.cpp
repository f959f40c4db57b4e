// The life of the graphics window around one figure: opening, centring the screen frame once,
// caption, continue prompt and closing.
#include "screen/graph_window.h"

#include <cstdint>
#include <cstdlib>

#include "entry/console_entry.h"
#include "platform/console.h"

namespace kaldervine {
namespace {

constexpr int kFigureBackground = kBlue;
constexpr int kFigureColour = kYellow;
constexpr int kFrameAboveMiddle = 20;  // the frame's centre lies 20 rows above the window's
constexpr int kFirstCaptionRow = 60;   // below the frame's bottom edge
constexpr int kSecondCaptionRow = 75;
constexpr int kPromptRow = 10;
constexpr std::string_view kContinuePrompt =
    "To Continue, Close the Graph Window and Press <RETURN>";
// On the console while the figure is on show: where the program waits.
constexpr std::string_view kFigureOnShowLine =
    "    The figure is shown in the graphics window: press <RETURN> here to continue";
constexpr std::string_view kFatalLine = "    FATAL ERROR: graphics initialisation error";
constexpr std::string_view kDisplayLostLine =
    "    The graphics display was lost: the program ends.";
constexpr std::string_view kNotShownLine = "    The figure is not shown: press <RETURN> to go on";
constexpr std::string_view kEndsAfterFileLine =
    "    The program ends after this figure (and its PostScript file, if one is wanted).";

std::int16_t shifted(std::int16_t value, int offset) {
    return static_cast<std::int16_t>(value + offset);
}

// The page dialog computes a frame around (0, 0) until the window has told us its size.
void centreFrame(GraphWindow& graph, PageLayout& frame) {
    int hx = maxX(graph.raster) / 2;
    int hy = maxY(graph.raster) / 2 - kFrameAboveMiddle;
    frame.originX = shifted(frame.originX, hx);
    frame.x1 = shifted(frame.x1, hx);
    frame.x2 = shifted(frame.x2, hx);
    frame.originY = shifted(frame.originY, hy);
    frame.y1 = shifted(frame.y1, hy);
    frame.y2 = shifted(frame.y2, hy);
    frame.centreX = static_cast<std::int16_t>(hx);
    frame.centreY = static_cast<std::int16_t>(hy);
    graph.centreOffsetPending = false;
}

// A line of text centred on the window's middle column, its top at the given row.
void writeCentredLine(RasterWindow& window, std::string_view text, int row) {
    moveTo(window, maxX(window) / 2 - textWidth(window, text) / 2, row);
    outText(window, text);
}

// The display went away under the figure (the window is already forgotten): the ordinary way
// out gives the console back, then says why in one line. The context is the Console.
void endForLostDisplay(void* context) {
    Console& console = *static_cast<Console*>(context);
    console.idle = nullptr;
    console.idleContext = nullptr;
    console.closingLine = kDisplayLostLine;
    terminateProgram(console, kGraphicsFailureStatus);
}

}  // namespace

void openGraphWindow(GraphWindow& graph, PageLayout& frame) {
    // Set first: the display may be found lost while the window is being made.
    graph.raster.displayLost = endForLostDisplay;
    graph.raster.displayLostContext = &graph.console;
    if (initRaster(graph.raster) != 0) {
        // The figure is drawn all the same, unseen, so that its file can still be written.
        graph.windowFailed = true;
        writeLine(graph.console);
        writeLine(graph.console, kFatalLine);
        writeLine(graph.console, kEndsAfterFileLine);
    }
    setBackgroundColour(graph.raster, kFigureBackground);
    setDrawingColour(graph.raster, kFigureColour);
    clearRaster(graph.raster);
    if (graph.centreOffsetPending) centreFrame(graph, frame);
    if (graph.windowFailed) return;
    graph.console.idle = serveRasterEvents;
    graph.console.idleContext = &graph.raster;
}

void endIfWindowFailed(GraphWindow& graph) {
    if (!graph.windowFailed) return;
    // Written after the final clear of the way out, where it stays readable.
    graph.console.closingLine = kFatalLine;
    terminateProgram(graph.console, kGraphicsFailureStatus);
}

std::size_t captionBreak(std::string_view text) {
    std::size_t n = text.size();
    if (n <= kOneLineCaption) return n;
    // Positions count from 1, as the line lengths do.
    long middle = static_cast<long>(n / 2);
    long bound = static_cast<long>(n);
    std::size_t breakAt = n;
    for (std::size_t i = 1; i <= n; ++i) {
        if (text[i - 1] != ' ') continue;
        long distance = std::labs(middle - static_cast<long>(i));
        if (distance < bound) {
            bound = distance;
            breakAt = i;
        }
    }
    return breakAt;
}

void writeCaption(GraphWindow& graph, const PageLayout& screenFrame, std::string_view text) {
    int bottom = screenFrame.y2;
    std::size_t firstLength = captionBreak(text);
    writeCentredLine(graph.raster, text.substr(0, firstLength), bottom + kFirstCaptionRow);
    if (firstLength < text.size()) {
        writeCentredLine(graph.raster, text.substr(firstLength), bottom + kSecondCaptionRow);
    }
}

void writeContinuePrompt(RasterWindow& window) {
    writeCentredLine(window, kContinuePrompt, kPromptRow);
}

void finishPlot(GraphWindow& graph) {
    writeContinuePrompt(graph.raster);
    const bool shown = !graph.windowless && !graph.windowFailed;
    // The prompt the user sees: in the window, with the console's line that points to it, or
    // the console's line that stands for it.
    if (shown) {
        graph.console.promptElsewhere = kContinuePrompt;
        writeLine(graph.console, kFigureOnShowLine);
    } else {
        writeLine(graph.console, kNotShownLine);
    }
    waitForReturn(graph.console);
    graph.console.promptElsewhere = {};
    closeRaster(graph.raster);
    graph.console.idle = nullptr;
    graph.console.idleContext = nullptr;
    clearConsole(graph.console);
}

}  // namespace kaldervine
