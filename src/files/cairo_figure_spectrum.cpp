// The spectrum figures on a Cairo page. Frequencies in radians per sampling interval.
#include "files/cairo_figure_spectrum.h"

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "files/cairo_axes.h"
#include "files/cairo_figure_legend.h"
#include "geometry/figure_geometry.h"
#include "numerics/process/arma_spectrum.h"

namespace kaldervine {
namespace {

constexpr double kPi = std::numbers::pi;
// Ordinates of each curve in a Cairo figure: as many as the frame's 256 points have.
constexpr int kIntervals = 256;
// From the first panel's lower edge to the second's upper edge: the x labels, their title
// and the second panel's legend lie between.
constexpr double kPanelGap = 58.0;
// The logarithmic axis reaches at most this many decades below its top.
constexpr int kMostDecades = 8;

// A spectrum panel over frequencies 0..band with the spectrum range of yMax.
CairoPanel drawFrequencyAxes(CairoPage& page, const PageLayout& frame, double top, int rate,
                             double yMax) {
    CairoPanel panel = framePanel(frame, top);
    const VerticalRange range = spectrumRange<double>(yMax, panel.height);
    panel.xRight = kPi / rate;
    panel.yTop = range.hi;
    drawPanelAxes(page, panel, frequencyTicks(rate), stepTicks(0.0, range.hi, range.step),
                  kFrequencyTitle, kDensityTitle);
    return panel;
}

// The whole axis 0..pi on a logarithmic density axis: there the estimate's spectrum beyond
// the band, orders of magnitude below its peak, can be read.
CairoPanel drawLogFrequencyAxes(CairoPage& page, const PageLayout& frame, double lo, double hi) {
    CairoPanel panel = framePanel(frame, 0.0);
    const DecadeRange range = decadeRange(lo, hi, kMostDecades);
    panel.xRight = kPi;
    panel.logarithmic = true;
    panel.yBottom = range.bottom;
    panel.yTop = range.top;
    drawPanelAxes(page, panel, frequencyTicks(1), decadeTicks(range), kFrequencyTitle,
                  kDensityTitle);
    return panel;
}

double smallest(const OrdinateVector& values, int count) {
    double least = values[0];
    for (int i = 1; i <= count && i <= kMaxOrdinate; ++i) {
        least = std::min(least, values[static_cast<std::size_t>(i)]);
    }
    return least;
}

// The process as seen at its rate r: the density of the continuous process at frequency
// r w per unit of time, raised by r so that the variance is kept, over the band 0..pi/r of
// the sampled axis.
double sampledDensity(const ArmaModel& specified, double w) {
    const double rate = 180.0 / specified.bandLimitDegrees;
    return spectralValue(specified, specified.varEpsilon * rate / (2.0 * kPi), w * rate);
}

struct BandCurves {
    OrdinateVector process{};
    OrdinateVector estimate{};
    double largest = 0.0;
};

BandCurves bandCurves(const ArmaModel& specified, const ArmaModel& estimated, double band) {
    BandCurves curves;
    for (int i = 0; i <= kIntervals; ++i) {
        const double w = band * i / kIntervals;
        const auto at = static_cast<std::size_t>(i);
        curves.process[at] = sampledDensity(specified, w);
        curves.estimate[at] = spectralValue(estimated, estimated.varEpsilon / (2.0 * kPi), w);
        curves.largest = std::max({curves.largest, curves.process[at], curves.estimate[at]});
    }
    return curves;
}

std::vector<LegendEntry> comparisonLegend(const ArmaModel& specified, const ArmaModel& estimated) {
    std::vector<LegendEntry> entries = {
        {processLegend(specified.sampleRate), kProcessStroke, LegendMark::line},
        {estimateLegend(estimated), kEstimateStroke, LegendMark::line}};
    if (specified.sampleRate > 1) {
        entries.push_back(
            {bandLimitLegend(specified.sampleRate), kBandLimitStroke, LegendMark::line});
    }
    if (specified.contaminated) entries.push_back({std::string(kNoiseLegend), kNoiseStroke});
    return entries;
}

// The band alone: both models across 0..pi/r.
void drawBandPanel(CairoPage& page, const PageLayout& frame, double top, const ArmaModel& specified,
                   const ArmaModel& estimated) {
    const double band = kPi / specified.sampleRate;
    const BandCurves curves = bandCurves(specified, estimated, band);
    const CairoPanel panel =
        drawFrequencyAxes(page, frame, top, specified.sampleRate, curves.largest);
    if (specified.contaminated) {
        drawHorizontalGuide(page, panel, noiseDensity(specified.noiseVariance), kNoiseStroke);
    }
    drawPanelCurve(page, panel, curves.process, kIntervals, 0.0, band, kProcessStroke);
    drawPanelCurve(page, panel, curves.estimate, kIntervals, 0.0, band, kEstimateStroke);
    drawLegend(page, panel,
               {{"The band 0 to " + piOverRate(specified.sampleRate) + " enlarged",
                 kBandLimitStroke, LegendMark::line}});
}

}  // namespace

void drawCairoSpectrum(CairoPage& page, const PageLayout& frame, const PlotScale& scale,
                       const OrdinateVector& ordinates, std::optional<double> level) {
    const CairoPanel panel = drawFrequencyAxes(page, frame, 0.0, 1, scale.yMax);
    std::vector<LegendEntry> entries = {{"Process", kProcessStroke, LegendMark::line}};
    if (level) {
        drawHorizontalGuide(page, panel, *level, kNoiseStroke);
        entries.push_back({std::string(kNoiseLegend), kNoiseStroke});
    }
    drawPanelCurve(page, panel, ordinates, scale.count, 0.0, kPi, kProcessStroke);
    drawLegend(page, panel, entries);
}

void drawCairoMisspecifiedSpectrum(CairoPage& page, const PageLayout& frame, const PlotScale& scale,
                                   const ArmaModel& specified, const ArmaModel& estimated,
                                   const OrdinateVector& estimateOrdinates) {
    const double band = kPi / specified.sampleRate;
    OrdinateVector process{};
    for (int i = 0; i <= kIntervals; ++i) {
        process[static_cast<std::size_t>(i)] = sampledDensity(specified, band * i / kIntervals);
    }
    // The logarithmic axis reaches down to the lower of the two curves.
    const double least =
        std::min(smallest(estimateOrdinates, scale.count), smallest(process, kIntervals));
    const CairoPanel panel = specified.sampleRate > 1
                                 ? drawLogFrequencyAxes(page, frame, least, scale.yMax)
                                 : drawFrequencyAxes(page, frame, 0.0, 1, scale.yMax);
    if (specified.contaminated) {
        drawHorizontalGuide(page, panel, noiseDensity(specified.noiseVariance), kNoiseStroke);
    }
    if (specified.sampleRate > 1) drawVerticalGuide(page, panel, band, kBandLimitStroke);
    drawPanelCurve(page, panel, process, kIntervals, 0.0, band, kProcessStroke);
    drawPanelCurve(page, panel, estimateOrdinates, scale.count, 0.0, kPi, kEstimateStroke);
    drawLegend(page, panel, comparisonLegend(specified, estimated));
    if (specified.sampleRate > 1) {
        drawBandPanel(page, frame, panel.height + kPanelGap, specified, estimated);
    }
}

}  // namespace kaldervine
