// Main menu choice 3: the theoretical autocorrelations as bars and, on request, the
// continuous autocorrelation function of the process, on screen and as a figure file.
#pragma once

#include <cstdint>

#include "shell/program_state.h"

namespace kaldervine {

void plotAutocorrelationCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                                PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                                PlotScale& plotScale);

// The figure of continuous autocorrelation curves (257 values each, lags 0..n + 1 across the
// frame). Mode 1: the first curve with the model's autocorrelations at lags 1..n as bars.
// Mode 2: both curves, the second (the estimated model's) in red.
void plotContinuousAutocorrelation(ProgramState& state, int mode, const ArmaModel& model,
                                   PageLayout& screenFrame, PageLayout& postscriptFrame,
                                   PlotScale& scale, const OrdinateVector& first,
                                   const OrdinateVector& second, std::int16_t n);

}  // namespace kaldervine
