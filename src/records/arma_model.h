// The ARMA model record shared by every subsystem, and the real vector of coefficients,
// autocovariances and autocorrelations. Lags and coefficient powers start at index 0.
#pragma once

#include <array>
#include <cstdint>

#include "records/complex.h"

namespace kaldervine {

// Lags 0..200: the commands ask for at most 51, the vector keeps room for 200.
constexpr int kMaxLag = 200;
using RealVector = std::array<double, kMaxLag + 1>;

// How the fit of an estimate ended, for its verdict. The defaults are those of a fit without a
// moving-average part, which has nothing to iterate.
struct FitReport {
    std::int16_t iterations = 0;    // Newton steps of the moving-average factorisation, 0..10
    bool converged = true;          // the last step met the convergence tolerance
    bool factorExists = true;       // the filtered autocovariances have a real MA(q) factor
    bool byLikelihood = false;      // fitted by maximum likelihood (Whittle) instead
    bool zeroOnUnitCircle = false;  // that fit's minimum lies on the boundary of invertibility
};

// alpha(0) y(t) + ... + alpha(p) y(t-p) = mu(0) e(t) + ... + mu(q) e(t-q), e white noise of
// variance varEpsilon. Polar roots hold the argument in degrees in `re`, the modulus in `im`.
struct ArmaModel {
    // White noise of variance noiseVariance added to the spectrum drawn for the model: set on
    // the copy of the specified model that a figure draws as the contaminated sampled process.
    bool contaminated = false;
    bool estimateMade = false;
    bool parametersSet = false;
    bool rootsReady = false;
    bool spectrumHeld = false;
    std::int16_t sampleRate = 1;      // observations per unit of time, 1..8
    double bandLimitDegrees = 180.0;  // 180 / sampleRate
    double varEpsilon = 1.0;
    double noiseVariance = 0.0;
    std::int16_t arOrder = 0;
    std::int16_t arPairs = 0;
    std::int16_t maOrder = 0;
    std::int16_t maPairs = 0;
    RealVector alpha{};
    RealVector mu{};
    RealVector gamma{};
    RealVector autocorrelations{};
    ComplexVector poles{};
    ComplexVector zeros{};
    ComplexVector polarPoles{};
    ComplexVector polarZeros{};
    // Of an estimate: how its fit ended.
    FitReport fit{};
};

// Clears the five flags and an estimate's fit report; sets rate 1, band limit 180 degrees,
// varEpsilon 1, no noise and orders 0; the vectors keep their contents.
void resetModel(ArmaModel& model);

}  // namespace kaldervine
