// The figure-file procedure: prompt, name, and the save that takes the figure number.
#include "postscript/figure_file.h"

#include "platform/console.h"
#include "shell/file_output.h"
#include "shell/number_notation.h"

namespace kaldervine {
namespace {

constexpr std::string_view kFigureFilePrompt = "    Name the PostScript File = ";

// An ordinary figure's closing has advanced the number; the pole-zero figure has none.
std::string figureDescription(const ProgramState& state, const FigureFile& file) {
    if (file.figureNumber == state.figureNumber) return "Pole-zero figure";
    return "Figure " + integerText(state.figureNumber);
}

}  // namespace

bool beginFigureFile(ProgramState& state, FigureFile& file) {
    writeText(state.console, kFigureFilePrompt);
    file.name = readLine(state.console);
    file.text.clear();
    file.figureNumber = state.figureNumber;
    return !file.name.empty();
}

bool finishFigureFile(ProgramState& state, FigureFile& file) {
    if (!saveTextFile(state.console, kFigureFilePrompt, file.name, file.text,
                      figureDescription(state, file))) {
        return false;
    }
    state.figureNumber = file.figureNumber;
    return true;
}

}  // namespace kaldervine
