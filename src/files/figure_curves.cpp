// Curves and lines of the figure files. One number per point of a curve: the heights are
// written eight to a line and drawn by a single PostScript loop.
#include "files/figure_curves.h"

#include <cstddef>

#include "files/figure_text.h"
#include "geometry/figure_geometry.h"
#include "records/number_notation.h"

namespace kaldervine {

// The curve is drawn from right to left, since the stack gives back the last height first. With
// abscissa 3, count 3 and step "1", the path starts at values[3], then the loop pops values[2] at
// x = 2, values[1] at 1 and values[0] at 0. The values must hold count + 1 ordinates, and yTop
// must differ from yBottom.
void writeCompactCurve(std::string& file, const CompactCurve& curve, const PlotScale& scale,
                       const PageLayout& frame, const OrdinateVector& values) {
    double d = scale.yTop - scale.yBottom;
    double H = frame.y2 - frame.y1;
    auto height = [&](double v) { return frame.originY + H * v / d; };

    writeFigureLine(file, "newpath");
    writeFigureLine(file, "/abscissa " + integerText(curve.abscissa, 3) + " def");
    writeFigureLine(file, fixedText(curve.abscissa, 3, 2) + " " +
                              fixedText(height(values[curve.count]), 3, 2) + " moveto");
    for (int i = 0; i < curve.count; ++i) {
        double y = height(values[i]);
        if (curve.clipAtTop && y > frame.y2) y = frame.y2;
        file += fixedText(y, 3, 2);
        // For count 10 the line breaks after i = 7, and after i = 9 only with endLastLine;
        // otherwise the loop's count follows on the same line, which PostScript reads alike.
        bool lineEnds = i % 8 == 7 || (curve.endLastLine && i == curve.count - 1);
        file += lineEnds ? '\n' : ' ';
    }
    // The repeat count must equal the number of heights pushed above, or the loop would underflow
    // the stack or leave heights on it. The step is subtracted before each lineto because moveto
    // has already used the starting abscissa; exch puts x below y.
    writeFigureLine(file, integerText(curve.count, 3) + " {/abscissa abscissa " +
                              std::string(curve.stepText) +
                              " sub def abscissa exch lineto} repeat");
    writeFigureLine(file, "stroke");
}

void writeCurve(std::string& file, const PlotScale& scale, const PageLayout& frame,
                const OrdinateVector& values) {
    auto W = static_cast<std::int16_t>(frame.x2 - frame.x1);
    writeCompactCurve(file, {W, W, "1", true, false}, scale, frame, values);
}

void writeDashedCurve(std::string& file, const PlotScale& scale, const PageLayout& frame,
                      const OrdinateVector& values) {
    // The dash pattern is graphics state applied at the stroke, so it is set before writeCurve,
    // which strokes its own path, and cleared afterwards.
    writeFigureLine(file, " [ 6 3 ] 0 setdash ");
    writeCurve(file, scale, frame, values);
    writeFigureLine(file, " [] 0 setdash ");
}

void writeLevelLine(std::string& file, const PlotScale& scale, const PageLayout& frame,
                    double level) {
    double H = frame.y2 - frame.y1;
    // With originY 0, H 120 and a range of 1.2, level 0.5 lies at 50. Nothing is clipped here.
    double y = frame.originY + H / (scale.yTop - scale.yBottom) * level;
    writeFigureLine(file, "newpath");
    writeFigureLine(file, integerText(frame.x1, 3) + "  " + fixedText(y, 5, 2) + "  moveto");
    writeFigureLine(file, integerText(frame.x2, 3) + "  " + fixedText(y, 5, 2) + "  lineto");
    writeFigureLine(file, "stroke");
}

void writeOrdinateBars(std::string& file, std::int16_t n, const PlotScale& scale,
                       const RealVector& values, const PageLayout& frame) {
    double d = scale.yTop - scale.yBottom;
    int W = frame.x2 - frame.x1;
    double H = frame.y2 - frame.y1;
    std::string foot = "  " + integerText(frame.originY, 3) + "  moveto";
    writeFigureLines(file, {"newpath", "2.0 setlinewidth"});
    for (int k = 1; k <= n; ++k) {
        // For n = 4 and W = 300 the bars stand at 60, 120, 180 and 240, clear of both edges.
        double x = frame.originX + barOffset(k, n, W);
        double y = frame.originY + H / d * values[static_cast<std::size_t>(k)];
        writeFigureLine(file, fixedText(x, 5, 2) + foot);
        writeFigureLine(file, fixedText(x, 5, 2) + "  " + fixedText(y, 5, 2) + "  lineto");
    }
    writeFigureLine(file, "stroke");
}

}  // namespace kaldervine
