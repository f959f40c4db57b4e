// The figure-file procedure: prompt, name, and the save that takes the figure number.
#include "files/figure_file.h"

#include "entry/file_output.h"
#include "platform/console.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr std::string_view kFigureFilePrompt = "    Name the PostScript File = ";

// An ordinary figure's closing has advanced the number; the pole-zero figure has none.
std::string figureDescription(std::int16_t figureNumber, const FigureFile& file) {
    if (file.figureNumber == figureNumber) return "Pole-zero figure";
    return "Figure " + integerText(figureNumber);
}

}  // namespace

bool beginFigureFile(Console& console, std::int16_t figureNumber, FigureFile& file) {
    writeText(console, kFigureFilePrompt);
    file.name = readLine(console);
    file.text.clear();
    file.companions.clear();
    file.failure.clear();
    file.figureNumber = figureNumber;
    return !file.name.empty();
}

bool finishFigureFile(Console& console, std::int16_t& figureNumber, FigureFile& file) {
    if (!file.failure.empty()) {
        writeLine(console);
        writeLine(console,
                  "    The figure file " + file.name + " was not written: " + file.failure);
        return false;
    }
    const std::string what = figureDescription(figureNumber, file);
    if (!saveTextFile(console, kFigureFilePrompt, file.name, file.text, what)) return false;
    figureNumber = file.figureNumber;
    for (CompanionFile& companion : file.companions) {
        saveTextFile(console, kFigureFilePrompt, companion.name, companion.bytes,
                     companion.what + " of " + what);
    }
    return true;
}

}  // namespace kaldervine
