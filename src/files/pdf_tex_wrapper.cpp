// The wrapper that places a PDF figure in a TeX document, through pdfTeX or dvips.
#include "files/pdf_tex_wrapper.h"

#include "files/figure_text.h"
#include "files/tex_caption.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// The page box in big points (bp, 1/72 inch, the unit of PDF and PostScript), to a
// hundredth.
std::string bigPoints(double length) {
    return fixedText(length, 1, 2) + "bp";
}

// \pdfoutput is pdfTeX's own and above 0 when it writes PDF; Knuth's TeX has no such name,
// and latex (pdfTeX writing DVI) has it at 0. \csname in a group reads it without defining
// it. \kaldervinepdf is a character, 1 for PDF, so that \if can test it.
void writeEngineTest(std::string& file) {
    writeFigureLines(file, {"\\begingroup\\expandafter\\ifx\\csname pdfoutput\\endcsname\\relax"
                            "\\endgroup\\let\\kaldervinepdf=0",
                            "\\else\\endgroup\\ifnum\\pdfoutput>0 \\let\\kaldervinepdf=1 "
                            "\\else\\let\\kaldervinepdf=0 \\fi\\fi"});
}

// pdfTeX places the PDF page as an image of its own size; dvips puts the origin of the EPS,
// its page's lower left corner, at the lower left corner of a box of the same size.
void writeGraphic(std::string& file, std::string_view pdfName, std::string_view epsName,
                  double width, double height) {
    writeFigureLine(file, "\\if\\kaldervinepdf1%");
    writeFigureLine(
        file, "\\pdfximage{" + std::string(pdfName) + "}\\hbox{\\pdfrefximage\\pdflastximage}%");
    writeFigureLine(file, "\\else");
    writeFigureLine(file, "\\hbox to " + bigPoints(width) + "{\\vbox to " + bigPoints(height) +
                              "{\\vfill\\hbox{\\special{psfile=" + std::string(epsName) +
                              "}}}\\hfil}%");
    writeFigureLine(file, "\\fi");
}

}  // namespace

std::string pdfTexWrapper(std::string_view pdfName, std::string_view epsName, double width,
                          double height, std::string_view number, std::string_view caption) {
    std::string file;
    writeFigureLine(file, "% " + std::string(KALDERVINE_CREATOR) +
                              ": \\input this file in plain "
                              "TeX or LaTeX, through pdfTeX or through TeX and dvips.");
    writeFigureLine(file, "\\par\\medskip\\vbox{%");
    writeEngineTest(file);
    writeGraphic(file, pdfName, epsName, width, height);
    if (!number.empty()) {
        writeFigureLine(file, "\\kern 6pt");
        writeTexCaption(file, number, caption);
    }
    writeFigureLine(file, "}\\medskip");
    return file;
}

}  // namespace kaldervine
