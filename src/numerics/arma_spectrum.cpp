// Spectral densities of an ARMA model over 0..pi (radians per unit of time): the model's own,
// and the continuous process as a sampler taking sampleRate observations per unit sees it.
#include "numerics/arma_spectrum.h"

#include <cmath>
#include <numbers>

#include "screen/figure_geometry.h"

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
    RealVector m{};
    RealVector a{};
    lagProducts(model.mu, model.maOrder, m);
    lagProducts(model.alpha, model.arOrder, a);
    double w = 0.0;
    const double step = std::numbers::pi / intervals;
    for (int i = 0; i <= intervals; ++i) {
        ordinates[i] = spectralValue(model, scale, a, w, m);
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

bool squaredGainAccurate(const RealVector& c, std::int16_t n, bool denominator) {
    constexpr int kCheckIntervals = 2048;  // finer than every grid a figure uses
    constexpr long double kRelativeTolerance = 1e-6L;
    constexpr long double kAbsoluteTolerance = 1e-12L;
    RealVector P{};
    lagProducts(c, n, P);
    long double size = std::fabs(P[0]);
    for (int j = 1; j <= n; ++j) size += 2.0L * std::fabs(P[j]);
    for (int k = 0; k <= kCheckIntervals; ++k) {
        const double w = k * std::numbers::pi / kCheckIntervals;
        double gain = P[0];
        for (int j = 1; j <= n; ++j) gain += 2.0 * P[j] * std::cos(j * w);
        // c(e^{-iw}) directly, the powers of e^{-iw} by rotation in extended precision.
        const long double stepRe = std::cos(static_cast<long double>(w));
        const long double stepIm = -std::sin(static_cast<long double>(w));
        long double powerRe = 1.0L;
        long double powerIm = 0.0L;
        long double re = 0.0L;
        long double im = 0.0L;
        for (int j = 0; j <= n; ++j) {
            re += c[j] * powerRe;
            im += c[j] * powerIm;
            const long double nextRe = powerRe * stepRe - powerIm * stepIm;
            powerIm = powerRe * stepIm + powerIm * stepRe;
            powerRe = nextRe;
        }
        const long double direct = re * re + im * im;
        const long double allowed = kRelativeTolerance * direct + kAbsoluteTolerance * size;
        if (!std::isfinite(gain) || std::fabs(gain - direct) > allowed) return false;
        if (denominator && !(gain > 0.0)) return false;
    }
    return true;
}

double spectralValue(const ArmaModel& model, double scale, const RealVector& a, double w,
                     const RealVector& m) {
    double num = m[0];
    for (int i = 1; i <= model.maOrder; ++i) num += 2.0 * m[i] * std::cos(i * w);
    double den = a[0];
    for (int j = 1; j <= model.arOrder; ++j) den += 2.0 * a[j] * std::cos(j * w);
    double v = num / den * scale;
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

}  // namespace kaldervine
