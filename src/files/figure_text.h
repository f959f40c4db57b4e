// The lines of a figure file as they are built in memory: every line ends with "\n", and the
// whole text is saved at once when the figure is complete.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kaldervine {

// Appends `line` and the line end.
void writeFigureLine(std::string& file, std::string_view line);
// Appends each of `lines` as one line, in order: the fixed blocks of PostScript text.
void writeFigureLines(std::string& file, std::initializer_list<std::string_view> lines);

}  // namespace kaldervine
