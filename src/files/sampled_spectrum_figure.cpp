// The band-limited spectrum, band-limit line and noise level of the misspecified-spectrum
// figure. Abscissas in points of the frame; bandLimitDegrees = 180 / sampleRate.
#include "files/sampled_spectrum_figure.h"

#include "files/figure_curves.h"
#include "files/figure_text.h"
#include "geometry/figure_geometry.h"
#include "numerics/process/arma_spectrum.h"
#include "records/number_notation.h"

namespace kaldervine {

// Appends PostScript for a curve, a vertical line and a dashed level that share one frame. The
// graphics state carries over between the pieces: the width set for the band-limit line stays in
// force for a noise level written after it, which sets none itself.
void writeBandLimitedCurve(std::string& file, const ArmaModel& model, const PlotScale& scale,
                           const OrdinateVector& values, const PageLayout& frame) {
    std::string step = fixedText(1.0 / printRefinement(model.bandLimitDegrees), 1, 2);
    CompactCurve curve{bandLimitAbscissa(frame, model.bandLimitDegrees), scale.count, step, false,
                       true};
    writeCompactCurve(file, curve, scale, frame, values);
}

void writeBandLimitLine(std::string& file, const PageLayout& frame, const ArmaModel& model) {
    double W = frame.x2 - frame.x1;
    // Since bandLimitDegrees is 180 / sampleRate, this is W / sampleRate: a rate of 4 gives 45
    // degrees and a quarter of W.
    double x = W * model.bandLimitDegrees / 180.0;
    writeFigureLines(file, {"0.5 setlinewidth", "newpath"});
    writeFigureLine(file, fixedText(x, 3, 2) + " " + fixedText(frame.y1, 3, 2) + " moveto");
    writeFigureLine(file, fixedText(x, 3, 2) + " " + fixedText(frame.y2, 3, 2) + " lineto");
    writeFigureLine(file, "stroke");
}

void writeNoiseLevel(std::string& file, const ArmaModel& model, const PlotScale& scale,
                     const PageLayout& frame) {
    double H = frame.y2 - frame.y1;
    // No yBottom is subtracted, so originY must be the height of ordinate 0, which need not be the
    // frame's foot.
    double y = frame.originY + noiseDensity(model.noiseVariance, H) / (scale.yTop - scale.yBottom);
    writeFigureLines(file, {"newpath", " [ 4 2 ] 0 setdash "});  // dashes of 4 points, gaps of 2
    writeFigureLine(file, fixedText(frame.x1, 3, 2) + " " + fixedText(y, 3, 2) + " moveto");
    writeFigureLine(file, fixedText(frame.x2, 3, 2) + " " + fixedText(y, 3, 2) + " lineto");
    // The dash pattern applies when stroke runs, so it is reset only afterwards; left set, it
    // would dash later lines too.
    writeFigureLines(file, {"stroke", " [] 0 setdash "});
}

}  // namespace kaldervine
