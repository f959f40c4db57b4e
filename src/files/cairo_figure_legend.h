// The words of the Cairo figures: the axis titles (axis_titles.h) and the legend texts that name
// the process, the estimate and its fit, the same in every figure.
#pragma once

#include <string>
#include <string_view>

#include "geometry/axis_titles.h"
#include "records/arma_model.h"

namespace kaldervine {

inline constexpr std::string_view kNoiseLegend = "White-noise contamination";

// "Process" at rate 1, else "Process sampled at rate r".
std::string processLegend(int sampleRate);
// "Estimated Model ARMA(p, q), fitted to the autocovariances" or "..., fitted by Whittle
// likelihood", as the estimate's fit report says.
std::string estimateLegend(const ArmaModel& estimated);
// "fitted to the autocovariances" or "fitted by Whittle likelihood".
std::string_view fitPhrase(bool byLikelihood);
// "π/r", the band limit of rate r > 1 on the sampled axis.
std::string piOverRate(int sampleRate);
// "Band limit π/r" for rate r > 1.
std::string bandLimitLegend(int sampleRate);

}  // namespace kaldervine
