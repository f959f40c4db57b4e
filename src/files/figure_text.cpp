// The lines of a figure file as they are built in memory.
#include "files/figure_text.h"

namespace kaldervine {

void writeFigureLine(std::string& file, std::string_view line) {
    file += line;
    file += '\n';
}

void writeFigureLines(std::string& file, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) writeFigureLine(file, line);
}

}  // namespace kaldervine
