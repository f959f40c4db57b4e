// The figure-file procedure: prompt, name, and the save that takes the figure number.
#include "postscript/figure_file.h"

#include "platform/console.h"
#include "shell/file_output.h"

namespace kaldervine {

bool beginFigureFile(ProgramState& state, FigureFile& file) {
    writeText(state.console, "    Name the PostScript File = ");
    file.name = readLine(state.console);
    file.text.clear();
    file.figureNumber = state.figureNumber;
    return !file.name.empty();
}

bool finishFigureFile(ProgramState& state, FigureFile& file) {
    if (!saveTextFile(state.console, file.name, file.text)) return false;
    state.figureNumber = file.figureNumber;
    return true;
}

}  // namespace kaldervine
