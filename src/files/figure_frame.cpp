// The header, prologue, coordinate set-up and closing of the figure files, plain and TeX.
// Page positions in PostScript points (1/72 inch), y upward.
#include "files/figure_frame.h"

#include <cmath>

#include "files/figure_text.h"
#include "files/pole_zero_prologue.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// dvips's literal PostScript: the program runs with its origin at the point where TeX put
// the special, in PostScript points with y upwards, and its showpage does nothing.
constexpr std::string_view kTexOpening = "\\special{\"";

// The tag of an Encapsulated PostScript file, which LaTeX's graphics and epstool look for.
void writePlainOpening(std::string& file, std::string_view boundingBox) {
    writeFigureLines(file, {"%!PS-Adobe-2.0 EPSF-2.0", "%%Creator: Korvane"});
    writeFigureLine(file, boundingBox);
}

// The frame stands at (160, 560) on the page, with margins of 50 points left, 35 right, 25
// below and 10 above. The left margin holds the y labels, which end 15 points left of the
// frame: labels of up to seven characters such as "-0.0025" (10-point Symbol, about 33 points).
std::string boundingBoxLine(int width, int height) {
    return "%%BoundingBox:" + integerText(110, 3) + "  " + integerText(535, 3) + "  " +
           integerText(195 + width, 3) + "  " + integerText(570 + height, 3);
}

// Called as x y (label) showxhatch: a 5-point tick up, the label centred 20 points below;
// showyhatch ticks to the right and ends the label 15 points left; showqhatch (in every file,
// used by none) ticks to the left and ends the label 30 points right.
void writeLabelProcedures(std::string& file) {
    writeFigureLines(
        file, {"/showxhatch", "{/label exch def", "/y exch def", "/x exch def", "x  y  moveto",
               "0  5 rlineto", "stroke", "x  y  moveto", "0 -20 rmoveto",
               "label dup stringwidth pop 2 div neg 0 rmoveto show} def"});
    writeFigureLines(file, {"/showyhatch", "{/label exch def", "/y exch def", "/x exch def",
                            "x  y  moveto", " 5 0 rlineto", "stroke", "x  y  moveto",
                            "-15 -2 rmoveto", "label dup stringwidth pop neg 0 rmoveto show} def"});
    writeFigureLines(file, {"/showqhatch", "{/label exch def", "/y exch def", "/x exch def",
                            "x  y moveto", " -5 0 rlineto", "stroke", "x  y  moveto",
                            "30 -2 rmoveto", "label dup stringwidth pop neg 0 rmoveto show} def"});
}

// TeX form: 12 cm in points (about 340.157, extended precision) less the frame width, halved,
// so that the frame is centred in a 12 cm wide space. The frame's top lies 13 points below the
// reference point, so that the x labels, 20 points below the frame, stay inside the box of
// H + 35 TeX points that the closing reserves: a TeX point is 1/72.27 inch, and H + 35 of them
// are up to 1.2 PostScript points fewer than H + 35 of ours.
std::string texTranslation(int width, int height) {
    long double twelveCentimetres = 12.0L * 72.0L / 2.54L;
    long double left = std::nearbyint((twelveCentimetres - width) / 2.0L);
    return integerText(static_cast<long long>(left), 2) + "  " + integerText(-(height + 13), 2) +
           "  translate";
}

}  // namespace

void writeFigureHeader(std::string& file, const PageLayout& frame, bool tex) {
    int width = frame.x2 - frame.x1;
    int height = frame.y2 - frame.y1;
    if (tex) {
        writeFigureLine(file, kTexOpening);
    } else {
        writePlainOpening(file, boundingBoxLine(width, height));
    }
    writeLabelProcedures(file);
    if (tex) {
        writeFigureLine(file, texTranslation(width, height));
    } else {
        writeFigureLine(file, integerText(160, 3) + "  " + integerText(560, 3) + " translate ");
    }
    writeFigureLines(file, {"newpath", "0.5 setlinewidth"});
}

void writeFigureClosing(std::string& file, const PageLayout& frame, std::string_view caption,
                        bool tex, std::int16_t& figureNumber) {
    int height = frame.y2 - frame.y1;
    std::string number = integerText(figureNumber, 1);
    if (tex) {
        writeFigureLine(file, "showpage}");  // closes the group of the "\special"
        writeFigureLine(file, "\\vbox to " + integerText(height + 35, 3) + " pt");
        writeFigureLines(file, {" {\\hrule width 12cm height 0cm depth 0cm \\vfill}", "\\medskip"});
        writeFigureLine(file, "{\\par\\noindent{\\bf Figure " + number + ".} ");
        writeFigureLine(file, std::string(caption) + "\\par}");
        writeFigureLine(file, "\\medskip");
    } else {
        writeFigureLines(file, {"showpage", "%%Trailer", "%%EOF"});
        writeFigureLine(file, "%% Figure " + number + ". " + std::string(caption));
    }
    ++figureNumber;
}

void writePoleZeroHeader(std::string& file, bool tex) {
    if (tex) {
        writeFigureLine(file, kTexOpening);
    } else {
        writePlainOpening(file, "%%BoundingBox:95  567  415  740");
    }
    writeArrowProcedure(file);
    writeCrossProcedures(file);
    writeCircleProcedures(file);
}

void writePoleZeroClosing(std::string& file, bool tex) {
    if (tex) {
        writeFigureLines(file, {"showpage}", "\\vbox to  180 pt",
                                "{\\hrule width 342pt height 0pt depth 0pt \\vfill}"});
    } else {
        writeFigureLines(file, {"showpage", "%%Trailer", "%%EOF"});
    }
}

}  // namespace kaldervine
