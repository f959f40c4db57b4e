// The header, prologue, coordinate set-up and closing of the figure files, plain and TeX.
// Page positions in PostScript points (1/72 inch), y upward.
#include "files/figure_frame.h"

#include <cmath>

#include "files/figure_text.h"
#include "files/pole_zero_prologue.h"
#include "files/tex_caption.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr std::string_view kCreatorLine = "%%Creator: " KALDERVINE_CREATOR;

// dvips's literal PostScript: the program runs with its origin at the point where TeX put
// the special, in PostScript points with y upwards, and its showpage does nothing.
constexpr std::string_view kTexOpening = "\\special{\"";

// The TeX form is one box that no page break can split: the special stands at the top left
// corner of the box that reserves the figure's space, and the caption follows in the same
// outer box at a fixed distance. The skips outside it may stretch or vanish at a break.
constexpr std::string_view kTexUnitOpening = "\\par\\medskip\\vbox{%";
constexpr std::string_view kTexCaptionGap = "\\kern 6pt";
constexpr std::string_view kTexUnitClosing = "}\\medskip";

// The reserved box of height `height` TeX points, opened before the special.
std::string reservedBoxOpening(int height, int width) {
    return "\\vbox to " + integerText(height, width) + " pt{%";
}

// The tag of an Encapsulated PostScript file, which LaTeX's graphics and epstool look for.
void writePlainOpening(std::string& file, std::string_view boundingBox) {
    writeFigureLines(file, {"%!PS-Adobe-2.0 EPSF-2.0", kCreatorLine});
    writeFigureLine(file, boundingBox);
}

// The frame stands at (160, 560) on the page, with margins of 50 points left, 6 right, 21
// below and 5 above. The left margin holds the y labels, which end 15 points left of the
// frame: labels of up to seven characters such as "-0.0025" (10-point Symbol, about 33 points).
// The right one holds half of the widest x label under the right edge ("50", 10 points), the
// lower one the x labels' baseline 20 points below the frame, the upper one a y label at the
// upper edge (its top 5 points above the tick).
std::string boundingBoxLine(int width, int height) {
    return "%%BoundingBox:" + integerText(110, 3) + "  " + integerText(539, 3) + "  " +
           integerText(166 + width, 3) + "  " + integerText(565 + height, 3);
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
        writeFigureLines(file, {kTexUnitOpening, reservedBoxOpening(height + 35, 3)});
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
    (void)frame;  // the TeX form's box is opened, with the frame's height, by the header
    std::string number = integerText(figureNumber, 1);
    if (tex) {
        writeFigureLine(file, "showpage}");  // closes the group of the "\\special"
        writeFigureLines(file,
                         {"\\hrule width 12cm height 0cm depth 0cm \\vfill}", kTexCaptionGap});
        writeTexCaption(file, number, caption);
        writeFigureLine(file, kTexUnitClosing);
    } else {
        writeFigureLines(file, {"showpage", "%%Trailer", "%%EOF"});
        writeFigureLine(file, "%% Figure " + number + ". " + std::string(caption));
    }
    ++figureNumber;
}

// The boxes of the pole-zero figures hold the axis arrows, their names and the labels of the
// circle and of the diagrams; no root is drawn beyond the reach of the diagram, well inside.
void writePoleZeroHeader(std::string& file, bool tex, bool twoDiagrams) {
    if (tex) {
        writeFigureLines(file, {"\\par\\medskip", reservedBoxOpening(180, 4), kTexOpening});
    } else {
        writePlainOpening(file, twoDiagrams ? "%%BoundingBox:99  573  412  713"
                                            : "%%BoundingBox:167  573  349  736");
    }
    writeArrowProcedure(file);
    writeCrossProcedures(file);
    writeCircleProcedures(file);
}

void writePoleZeroClosing(std::string& file, bool tex) {
    if (tex) {
        writeFigureLines(
            file, {"showpage}", "\\hrule width 342pt height 0pt depth 0pt \\vfill}", "\\medskip"});
    } else {
        writeFigureLines(file, {"showpage", "%%Trailer", "%%EOF"});
    }
}

}  // namespace kaldervine
