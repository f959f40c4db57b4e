// Spectral densities of an ARMA model over 0..pi (radians per unit of time): the model's own,
// and the continuous process as a sampler taking sampleRate observations per unit sees it.
#include "numerics/process/arma_spectrum.h"

#include <cmath>
#include <numbers>

#include "numerics/roots/circle_point.h"
#include "numerics/roots/operator_gain.h"

namespace kaldervine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

void startPlot(PlotScale& plot, std::int16_t width) {
    plot.xMax = std::numbers::pi;
    plot.xMin = 0.0;
    plot.xLeft = 0.0;
    plot.xRight = std::numbers::pi;
    plot.yMax = 0.0;
    plot.yMin = 0.0;
    plot.count = width;
}

// Ordinates 0..intervals over 0..pi, the frequency advanced by repeated addition; tracks yMax.
void fillOrdinates(const ArmaModel& model, double scale, int intervals, OrdinateVector& ordinates,
                   PlotScale& plot) {
    double w = 0.0;
    const double step = std::numbers::pi / intervals;
    for (int i = 0; i <= intervals; ++i) {
        ordinates[i] = spectralValue(model, scale, w);
        if (ordinates[i] > plot.yMax) plot.yMax = ordinates[i];
        w += step;
    }
}

// varEpsilon sampleRate / (2 pi): the density raised so that the variance is kept.
double sampledScale(const ArmaModel& model) {
    return model.varEpsilon / kTwoPi * 180.0 / model.bandLimitDegrees;
}

}  // namespace

std::int16_t bandLimitAbscissa(const PageLayout& frame, double bandLimitDegrees) {
    const double W = frame.x2 - frame.x1;
    return static_cast<std::int16_t>(std::nearbyint(W * bandLimitDegrees / 180.0));
}

std::int16_t printRefinement(double bandLimitDegrees) {
    const double ratio = bandLimitDegrees / 180.0;
    std::int16_t g = 1;
    if (ratio < 0.5) g = 2;
    if (ratio < 0.25) g = 4;
    return g;
}

void lagProducts(const RealVector& c, std::int16_t n, RealVector& out) {
    for (int i = 0; i <= n; ++i) {
        out[i] = 0.0;
        for (int j = 0; j <= n - i; ++j) out[i] += c[j] * c[j + i];
    }
}

double spectralValue(const ArmaModel& model, double scale, double w) {
    const CirclePoint at = circlePoint(w);
    const long double num = squaredGainAt(model.mu, model.maOrder, at.cos, at.sin);
    const long double den = squaredGainAt(model.alpha, model.arOrder, at.cos, at.sin);
    double v = static_cast<double>(num / den * scale);
    // White noise at the rate of the observations: unscaled, over the whole Nyquist interval.
    if (model.contaminated) v += noiseDensity(model.noiseVariance);
    return v;
}

void computeSpectrum(ArmaModel& model, const PageLayout& layout, OrdinateVector& ordinates,
                     PlotScale& plot) {
    const auto width = static_cast<std::int16_t>(layout.x2 - layout.x1);
    startPlot(plot, width);
    fillOrdinates(model, model.varEpsilon / kTwoPi, width, ordinates, plot);
    model.spectrumHeld = true;
}

void computeSampledSpectrum(const ArmaModel& model, const PageLayout& layout,
                            OrdinateVector& ordinates, PlotScale& plot) {
    const auto width = static_cast<std::int16_t>(layout.x2 - layout.x1);
    startPlot(plot, width);
    fillOrdinates(model, sampledScale(model), bandLimitAbscissa(layout, model.bandLimitDegrees),
                  ordinates, plot);
}

void computeSampledSpectrumForPrint(const ArmaModel& model, const PageLayout& frame,
                                    OrdinateVector& ordinates, PlotScale& plot,
                                    const PlotScale& programScale) {
    const auto width = static_cast<std::int16_t>(frame.x2 - frame.x1);
    const int K = bandLimitAbscissa(frame, model.bandLimitDegrees);
    // 1, 2 or 4 ordinates per point, so that even a narrow band is drawn with 129 or more.
    const int g = printRefinement(model.bandLimitDegrees);
    startPlot(plot, width);
    plot.xLeft = programScale.xMin;
    plot.xRight = programScale.xMax;
    fillOrdinates(model, sampledScale(model), K * g, ordinates, plot);
    plot.count = static_cast<std::int16_t>(K * g);
}

double noiseDensity(double noiseVariance, double scale) {
    return scale * noiseVariance / (2.0 * std::numbers::pi);
}

}  // namespace kaldervine
