// The data of the misspecification experiment: the specified process's continuous
// autocorrelation function sampled at a rate, with the white-noise contamination added to it.
// The sampling dialog fills it; the fits, their verdict and the results file read it.
#pragma once

#include <cstdint>

#include "records/arma_model.h"

namespace kaldervine {

struct SampledProcess {
    std::int16_t rate = 1;  // observations per unit of time, 1..8
    // The autocorrelations R(j) at lags j / rate, j = 0..lags, were computed (all finite); when
    // false, autocorrelations holds nothing to fit to.
    bool sampled = false;
    std::int16_t lags = 0;
    // A contamination of fraction c (0..1) of the process variance gamma(0) was added: white
    // noise of variance c gamma(0) at the rate of the observations, which raises R(0) to
    // (1 + c) R(0).
    bool contaminated = false;
    double contaminationFraction = 0.0;
    double contaminationVariance = 0.0;  // c gamma(0) of the specified model
    RealVector autocorrelations{};       // R(0..lags), the contamination included
};

// The orders p and q (0..8 each) of a model to be fitted.
struct FitOrders {
    std::int16_t p = 0;
    std::int16_t q = 0;
};

}  // namespace kaldervine
