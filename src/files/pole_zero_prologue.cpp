// The arrow, cross and circle procedures of the pole-zero figure, as fixed PostScript text.
// Lengths in points.
#include "files/pole_zero_prologue.h"

#include "files/figure_text.h"

namespace kaldervine {

// The seven operands come off the stack in reverse, headlength first, and both thicknesses are
// halved because the outline lies symmetrically about the shaft. With a unit of 55 points the real
// axis runs from -82.5 to 82.5, so arrowlength is 165, base 159 and angle 0. Tail and tip must
// differ, since atan fails on 0 0.
void writeArrowProcedure(std::string& file) {
    // The 14 entries are mtrx and the 13 names that arrow defines, so a further name needs a
    // larger count: a Level 1 dictionary cannot grow. Restoring savematrix undoes the translation
    // and rotation but leaves the path where it was built.
    writeFigureLines(file, {"/arrowdict 14 dict def",
                            "arrowdict begin",
                            "/mtrx matrix def",
                            "end",
                            "/arrow",
                            "{ arrowdict begin",
                            "/headlength exch def",
                            "/halfheadthickness exch 2 div def",
                            "/halfthickness exch 2 div def",
                            "/tipy exch def /tipx exch def",
                            "/taily exch def /tailx exch def",
                            "/dx tipx tailx sub def",
                            "/dy tipy taily sub def",
                            "/arrowlength dx dx mul dy dy mul add",
                            "sqrt def",
                            "/angle dy dx atan def",
                            "/base arrowlength headlength sub def",
                            "/savematrix mtrx currentmatrix def",
                            "tailx taily translate",
                            "angle rotate",
                            "0 halfthickness neg moveto",
                            "base halfthickness neg lineto",
                            "base halfheadthickness neg lineto",
                            "arrowlength 0 lineto",
                            "base halfheadthickness lineto",
                            "base halfthickness lineto",
                            "0 halfthickness lineto",
                            "closepath",
                            "savematrix setmatrix",
                            "end",
                            "} def"});
}

// polecross turns the axes, so the ray is simply a line to (modulus, 0), and currentpoint hands
// cross that end in the turned system. The gsave and grestore pair keeps the rotation from the
// roots drawn next.
void writeCrossProcedures(std::string& file) {
    writeFigureLines(file, {"/cross{",
                            "/y exch def",
                            "/x exch def",
                            "x 4 sub y 4 add moveto",
                            "8 -8  rlineto",
                            "x 4 sub y 4 sub moveto",
                            "8  8  rlineto",
                            "} def",
                            "/polecross",
                            "{ /modulus exch def",
                            "/argument exch def",
                            "gsave",
                            "newpath",
                            "0 0 moveto",
                            "argument rotate",
                            "modulus 0 rlineto",
                            "currentpoint cross",
                            "stroke",
                            "grestore",
                            "}def"});
}

void writeCircleProcedures(std::string& file) {
    writeFigureLines(
        file, {"/circ{", "/y exch def", "/x exch def", "1 setgray", "x   y  2.5  0 360 arc ",
               "fill", "0 setgray", "x   y   2.5  0 360 arc ", "} def", "/zerocirc",
               "{ /y exch def", "/x exch def", "newpath", "0  0 moveto", "x  y  lineto", "stroke",
               "x  y circ ", "stroke", "}def"});
}

}  // namespace kaldervine
