// Spectral densities of an ARMA model on an equally spaced grid of frequencies 0..pi
// (radians per unit of time), one ordinate per column of the frame.
#pragma once

#include <cstdint>

#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// K = round(W bandLimitDegrees / 180): the columns (pixels or points) of a frame W wide that
// the band of the sampled process covers, halves to even.
std::int16_t bandLimitAbscissa(const PageLayout& frame, double bandLimitDegrees);
// Ordinates per point of the band-limited curve in a figure file: 4 below a band ratio
// bandLimitDegrees / 180 of 0.25 (rates 5 to 8), 2 below 0.5 (rates 3 and 4), else 1. The
// ordinates (computeSampledSpectrumForPrint) and the loop step of the file must use the same
// refinement, or the curve does not end at abscissa 0.
std::int16_t printRefinement(double bandLimitDegrees);

// out(i) = c(0) c(i) + ... + c(n-i) c(n), i = 0..n.
void lagProducts(const RealVector& c, std::int16_t n, RealVector& out);
// scale x noiseVariance / (2 pi), scale x the spectral density of white noise of that variance
// spread over the Nyquist interval; scale x noiseVariance is formed before the division, so a
// frame height given as `scale` yields the level in the frame's units.
double noiseDensity(double noiseVariance, double scale = 1.0);
// The density at w (radians): |mu(e^iw)|^2 / |alpha(e^iw)|^2 times scale, plus
// noiseVariance / (2 pi) for a contaminated model. The gains are evaluated directly
// (squaredGain), not from the lag products, whose cosine series cancels to nothing near a
// unit root.
double spectralValue(const ArmaModel& model, double scale, double w);
// Ordinates 0..W (W = x2 - x1 of the layout) over 0..pi; sets the model's spectrumHeld.
void computeSpectrum(ArmaModel& model, const PageLayout& layout, OrdinateVector& ordinates,
                     PlotScale& plot);
// The process as seen at its sampling rate: ordinates 0..K, K = round(W bandLimit / 180).
void computeSampledSpectrum(const ArmaModel& model, const PageLayout& layout,
                            OrdinateVector& ordinates, PlotScale& plot);
// The same at 1, 2 or 4 ordinates per point for the figure file: ordinates 0..K g, and
// plot.count = K g. xLeft and xRight are taken from xMin and xMax of `programScale`.
void computeSampledSpectrumForPrint(const ArmaModel& model, const PageLayout& frame,
                                    OrdinateVector& ordinates, PlotScale& plot,
                                    const PlotScale& programScale);

}  // namespace kaldervine
