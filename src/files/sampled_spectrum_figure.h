// The pieces of the misspecified-spectrum figure file: the process's spectrum over the band
// that the sampled process occupies, the line at the end of that band, the noise level.
#pragma once

#include <cstdint>
#include <string>

#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// The curve through values[0..c], c = scale.count, at abscissas 0..n in steps 1 / g
// (printRefinement of the model, numerics/process/arma_spectrum.h), heights not limited to the
// frame.
void writeBandLimitedCurve(std::string& file, const ArmaModel& model, const PlotScale& scale,
                           const OrdinateVector& values, const PageLayout& frame);
// Line width back to 0.5 and the vertical line at x = W bandLimitDegrees / 180 (unrounded).
void writeBandLimitLine(std::string& file, const PageLayout& frame, const ArmaModel& model);
// The dashed line at the density noiseVariance / (2 pi) of the contaminating white noise;
// solid lines afterwards.
void writeNoiseLevel(std::string& file, const ArmaModel& model, const PlotScale& scale,
                     const PageLayout& frame);

}  // namespace kaldervine
