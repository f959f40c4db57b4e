// The pole-zero diagrams of the figure files, drawn with the procedures of the pole-zero
// header. Arguments of poles in whole degrees; `units` scales lengths to points.
#include "files/pole_zero_figure.h"

#include <cmath>

#include "files/figure_text.h"
#include "geometry/pole_zero_layout.h"
#include "records/complex.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

void writeUnitCircle(std::string& file) {
    writeFigureLines(file, {"0.5 setlinewidth", "newpath", "0 0 1 units 0 360 arc", "stroke"});
}

// -i below, i above, -1 left of and 1 right of the circle; the minus signs from Symbol.
void writeCircleLabels(std::string& file) {
    writeFigureLines(
        file, {"15 neg 1 neg units 12 sub moveto", "/Symbol findfont 10 scalefont setfont",
               "(-) show 1 0 rmoveto", "/Times-Italic findfont 10 scalefont setfont", "(i) show"});
    writeFigureLines(file, {"8 neg 1 units 5 add moveto",
                            "/Times-Italic findfont 10 scalefont setfont", "(i) show"});
    writeFigureLines(file, {"1 neg units 15 sub 12 neg  moveto",
                            "/Symbol findfont 10 scalefont setfont", "(-1) show"});
    writeFigureLines(file, {"1  units 4 add 12 neg  moveto",
                            "/Symbol findfont 10 scalefont setfont", "(1) show"});
}

// Both arrows reach 1.5 units from the centre; the vertical one starts 6 points above -1.5
// units. The thickness and head values of the real axis are reused by the imaginary one.
void writeAxisArrows(std::string& file) {
    writeFigureLines(
        file, {"newpath", "/tailthick 0.5  def", "/headthick 4  def", "/headlength  6 def",
               "/tailx 1.5 neg units  def", "/taily  0 units  def", "/tipx  1.5 units  def",
               "/tipy  0 units  def", "tailx taily tipx tipy tailthick headthick headlength arrow",
               "fill", "tipx 6 add tipy 3 sub moveto",
               "/Times-Italic findfont 10 scalefont setfont", "(Re) show"});
    writeFigureLines(file, {"newpath", "/tailx  0  units  def", "/taily  1.5 neg units  6 add  def",
                            "/tipx  0  units  def", "/tipy  1.5 units def",
                            "tailx taily tipx tipy tailthick headthick headlength arrow", "fill",
                            "tipx 9 add tipy 4 sub moveto",
                            "/Times-Italic findfont 10 scalefont setfont", "(Im) show"});
}

// A point of the plane as "x units y units", to three decimals of a unit.
std::string planePoint(Complex point) {
    return fixedText(point.re, 2, 3) + " units " + fixedText(point.im, 2, 3) + " units";
}

void writeOutwardArrowhead(std::string& file, Complex point) {
    const OutwardArrowhead head = outwardArrowhead(point);
    writeFigureLines(
        file, {"newpath", planePoint(head.leftBarb) + "  moveto", planePoint(head.tip) + "  lineto",
               planePoint(head.rightBarb) + "  lineto", "stroke"});
}

void writePole(std::string& file, Complex pole) {
    double degrees = std::nearbyint(complexArgument(pole) * kDegreesPerRadian);
    writeFigureLines(file, {"newpath", "0  0 moveto"});
    writeFigureLine(file, integerText(static_cast<long long>(degrees), 3) + "  " +
                              fixedText(complexModulus(pole), 2, 2) + " units  polecross");
    writeFigureLine(file, "stroke");
}

void writeZero(std::string& file, Complex zero) {
    writeFigureLines(file, {"newpath", "0  0 moveto"});
    writeFigureLine(
        file, fixedText(zero.re, 2, 2) + " units " + fixedText(zero.im, 2, 2) + " units  zerocirc");
    writeFigureLine(file, "stroke");
}

// Centred under the diagram, below the lower end of its vertical arrow.
void writeDiagramLabel(std::string& file, std::string_view label) {
    // Built by appending: GCC 12 at -O3 takes "(" + std::string(...) for an overlapping copy.
    std::string show = "(";
    show += label;
    show += ") dup stringwidth pop 2 div neg  1.5 neg units 14 sub  moveto show";
    writeFigureLines(file, {"/Times-Roman findfont 10 scalefont setfont", show});
}

}  // namespace

void writePoleZeroDiagram(std::string& file, const ArmaModel& model) {
    writeUnitCircle(file);
    writeCircleLabels(file);
    writeAxisArrows(file);
    for (int k = 1; k <= model.arOrder; ++k) {
        const RootPlace place = placeRoot(model.poles[static_cast<std::size_t>(k)]);
        writePole(file, place.point);
        if (place.beyondReach) writeOutwardArrowhead(file, place.point);
    }
    for (int k = 1; k <= model.maOrder; ++k) {
        const RootPlace place = placeRoot(model.zeros[static_cast<std::size_t>(k)]);
        writeZero(file, place.point);
        if (place.beyondReach) writeOutwardArrowhead(file, place.point);
    }
}

// Plain form: centres (250, 650), or (160, 650) and (335, 650), on the page. TeX form: 100
// points below the group's reference point, 165 points right of it, or 75 and 250.
void writePoleZeroFigureBody(std::string& file, const ArmaModel& specified,
                             const ArmaModel* estimated, bool tex) {
    if (estimated == nullptr) {
        writeFigureLines(file,
                         {"/units {55 mul} def", tex ? "165 -100 translate" : "250 650 translate"});
        writePoleZeroDiagram(file, specified);
        return;
    }
    writeFigureLines(file,
                     {"/units {40 mul} def", tex ? "75 -100 translate" : "160  650 translate"});
    writePoleZeroDiagram(file, specified);
    writeDiagramLabel(file, kSpecifiedDiagramLabel);
    // Relative to the first diagram's centre.
    writeFigureLine(file, tex ? integerText(175, 3) + integerText(0, 3) + "  translate"
                              : std::string("175  0 translate"));
    writePoleZeroDiagram(file, *estimated);
    writeDiagramLabel(file, kEstimatedDiagramLabel);
}

}  // namespace kaldervine
