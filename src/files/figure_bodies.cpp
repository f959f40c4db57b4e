// The ordinary figure bodies as sequences of the axis, curve and line writers.
#include "files/figure_bodies.h"

#include "files/figure_axes.h"
#include "files/figure_curves.h"
#include "files/figure_text.h"
#include "files/sampled_spectrum_figure.h"

namespace kaldervine {

// The axes come first because the curve and the bars both read the yTop, yBottom and origin that
// writeAxes stores. The bars come last because they leave the line width at 2.0, which would
// thicken a curve stroked after them.
void writeAutocorrelationBodyWithBars(std::string& file, PlotScale& scale, PageLayout& frame,
                                      const OrdinateVector& curve, std::int16_t n,
                                      const RealVector& ordinates) {
    writeAxes(file, scale, frame);
    writeCurve(file, scale, frame, curve);
    writeOrdinateBars(file, n, scale, ordinates, frame);
}

// Both curves are placed on the one range that writeAxes derives from scale.yMin and scale.yMax,
// so the caller must choose these with both in mind. Each vector needs an ordinate for every point
// from 0 to the frame's width.
void writeAutocorrelationBodyWithCurve(std::string& file, PlotScale& scale, PageLayout& frame,
                                       const OrdinateVector& curve,
                                       const OrdinateVector& secondCurve) {
    writeAxes(file, scale, frame);
    writeCurve(file, scale, frame, curve);
    writeDashedCurve(file, scale, frame, secondCurve);
}

void writeSpectrumBody(std::string& file, PlotScale& scale, PageLayout& frame,
                       const OrdinateVector& ordinates, std::optional<double> level) {
    writeSpectrumAxes(file, scale, frame);
    // Relies on the Symbol font that writeSpectrumAxes has just selected for its own labels.
    writeFrequencyLabels(file, frame);
    writeCurve(file, scale, frame, ordinates);
    // Presence decides, not value: a level of 0.0 still gets its line, along the frame's lower
    // edge.
    if (level) writeLevelLine(file, scale, frame, *level);
}

void writeMisspecifiedSpectrumCurves(std::string& file, const ArmaModel& specified,
                                     const PlotScale& scale, const PageLayout& frame,
                                     const OrdinateVector& bandOrdinates,
                                     const OrdinateVector& estimatedOrdinates) {
    writeFigureLine(file, "1.0 setlinewidth");
    writeBandLimitedCurve(file, specified, scale, bandOrdinates, frame);
    writeBandLimitLine(file, frame, specified);
    // Reads one ordinate per point of the frame's width, W + 1 in all, whatever scale.count says
    // about the band.
    writeDashedCurve(file, scale, frame, estimatedOrdinates);
    if (specified.contaminated) writeNoiseLevel(file, specified, scale, frame);
}

std::string autocorrelationComparisonCaption(std::string_view estimateLine) {
    return "The continuous autocorrelation function of the specified process"
           " and that of the estimated model (" +
           std::string(estimateLine) + ")";
}

std::string spectrumComparisonCaption(std::string_view estimateLine, bool contaminated) {
    std::string caption = "The parametric spectrum of an estimated model (" +
                          std::string(estimateLine) + ") and of the underlying process";
    if (contaminated) caption += " supported on the spectrum of a white-noise contamination";
    return caption;
}

}  // namespace kaldervine
