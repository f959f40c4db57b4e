// The caption of the TeX forms.
#include "files/tex_caption.h"

#include "files/figure_text.h"

namespace kaldervine {

// Appends a TeX conditional piece by piece; number and caption are not escaped here, so their
// braces must balance.
void writeTexCaption(std::string& file, std::string_view number, std::string_view caption) {
    writeFigureLine(file,
                    "\\begingroup\\expandafter\\ifx\\csname @captype\\endcsname\\relax\\endgroup");
    writeFigureLine(file, "{\\noindent{\\bf Figure " + std::string(number) + ".} ");
    writeFigureLine(file, std::string(caption) + "\\par}");
    // Each branch closes the group itself, because TeX runs only one.
    writeFigureLine(file, "\\else\\endgroup\\fi");
}

}  // namespace kaldervine
