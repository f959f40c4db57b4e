// Main menu choice 3: the theoretical autocorrelations as bars and, on request, the
// continuous autocorrelation function of the process, on screen and as a figure file.
#pragma once

#include <cstdint>

#include "commands/program_state.h"

namespace kaldervine {

void plotAutocorrelationCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                                PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                                PlotScale& plotScale);

// The figures of continuous autocorrelation curves: 257 values each, lags 0..n + 1 across the
// frame, on screen and then, when wanted, as a figure file.
// The process's curve with the model's autocorrelations at lags 1..n as bars.
void plotSampledAutocorrelation(ProgramState& state, const ArmaModel& model,
                                PageLayout& screenFrame, PageLayout& postscriptFrame,
                                PlotScale& scale, const OrdinateVector& curve, std::int16_t n);
// The process's curve and the estimated model's, in red on screen and dashed in the file.
void plotAutocorrelationComparison(ProgramState& state, const ArmaModel& specified,
                                   const ArmaModel& estimated, PageLayout& screenFrame,
                                   PageLayout& postscriptFrame, PlotScale& scale,
                                   const OrdinateVector& process, const OrdinateVector& estimate);

}  // namespace kaldervine
