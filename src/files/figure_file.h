// The figure-file procedure of the plot commands: the name asked on the console, the figure
// built in memory, and the file saved whole, or not at all, with the figure number it took.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace kaldervine {

// A file written beside the figure (the TeX form of a PDF figure has two): its name, its
// bytes, and what the line that reports it calls it.
struct CompanionFile {
    std::string name;
    std::string bytes;
    std::string what;
};

struct FigureFile {
    std::string name;  // as typed, no extension added
    std::string text;  // the whole figure: PostScript lines ending in "\n", or PDF, SVG, PNG bytes
    std::vector<CompanionFile> companions;
    // Why the figure could not be made (nothing is written then); empty when it was.
    std::string failure;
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
// number, become file.figureNumber (a failed or declined file takes no number). The
// companions follow the figure, each saved and reported alike; when the figure was saved
// under another name than first typed, their names and the names a TeX wrapper gives follow. A
// figure that could not be made (`failure`) is reported in a line instead, and nothing is written.
bool finishFigureFile(Console& console, std::int16_t& figureNumber, FigureFile& file);

}  // namespace kaldervine
