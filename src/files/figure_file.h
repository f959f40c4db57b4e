// The figure-file procedure of the plot commands: the name asked on the console, the figure
// built in memory, and the file saved whole, or not at all, with the figure number it took.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace kaldervine {

struct FigureFile {
    std::string name;  // as typed, no extension added
    std::string text;  // the whole figure, every line ending in "\n"
    // The number of the next ordinary figure once this one is written: the closing of an
    // ordinary figure advances it, the program's number takes it only from a written file.
    std::int16_t figureNumber = 1;
};

// Writes "    Name the PostScript File = " (no line end) and reads a line; false (nothing to
// write) when the line is empty. Copies figureNumber, the program's number of the next
// ordinary figure, into file.figureNumber.
bool beginFigureFile(Console& console, std::int16_t figureNumber, FigureFile& file);
// Saves file.text under file.name through saveTextFile: "    Figure N written to <path>"
// (or "    Pole-zero figure written to <path>"), or on failure the reason and the prompt
// again for another name. Only when a file was written does figureNumber, the program's
// number, become file.figureNumber (a failed or declined file takes no number).
bool finishFigureFile(Console& console, std::int16_t& figureNumber, FigureFile& file);

}  // namespace kaldervine
