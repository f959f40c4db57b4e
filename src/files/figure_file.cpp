// The figure-file procedure: prompt, name, and the save that takes the figure number.
#include "files/figure_file.h"

#include "entry/file_output.h"
#include "files/figure_form.h"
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

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// When the figure went under another name than first typed (the first could not be
// written), the files beside it follow it: their names, and the names the TeX wrapper gives.
void followTheFigure(FigureFile& file, const std::string& typed) {
    if (file.name == typed) return;
    const std::string oldBase = nameWithoutEnding(typed);
    const std::string newBase = nameWithoutEnding(file.name);
    for (CompanionFile& companion : file.companions) {
        if (companion.name.ends_with(".tex")) {
            replaceAll(companion.bytes, "{" + typed + "}", "{" + file.name + "}");
            replaceAll(companion.bytes, "psfile=" + oldBase + ".eps}",
                       "psfile=" + newBase + ".eps}");
        }
        if (companion.name.starts_with(oldBase)) {
            companion.name.replace(0, oldBase.size(), newBase);
        }
    }
}

}  // namespace

bool beginFigureFile(Console& console, std::int16_t figureNumber, FigureFile& file) {
    writeText(console, kFigureFilePrompt);
    file.name = readLine(console, kMaxNameLength);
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
    const std::string typed = file.name;
    if (!saveTextFile(console, kFigureFilePrompt, file.name, file.text, what)) return false;
    figureNumber = file.figureNumber;
    followTheFigure(file, typed);
    for (CompanionFile& companion : file.companions) {
        saveTextFile(console, kFigureFilePrompt, companion.name, companion.bytes,
                     companion.what + " of " + what);
    }
    return true;
}

}  // namespace kaldervine
