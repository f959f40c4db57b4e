// The sampling of the misspecification experiment: the specified process's autocorrelations at
// the lags of a rate, and the white-noise contamination added to them.
#pragma once

#include <cstdint>

#include "records/arma_model.h"
#include "records/sampled_process.h"

namespace kaldervine {

// The autocorrelations R(0..lags) of `specified` at lags j / rate (rate 1..8, lags
// 1..kMaxLag) by computeSampledAutocorrelations, and, when `contaminated`, white noise of
// fraction `fraction` (0..1) of the process variance: R(0) becomes (1 + fraction) R(0) and the
// noise's variance is fraction gamma(0). Precondition: the specified model's gamma(0) was
// computed with unit variance.
SampledProcess sampleProcess(const ArmaModel& specified, std::int16_t rate, std::int16_t lags,
                             bool contaminated, double fraction);

}  // namespace kaldervine
