// Main menu choice 4: the parametric spectral density of the specified model over 0..pi, on
// screen and as a figure file.
#pragma once

#include "commands/program_state.h"

namespace kaldervine {

void plotSpectrumCommand(ProgramState& state, ArmaModel& model, PageLayout& screenFrame,
                         PageLayout& postscriptFrame, OrdinateVector& spectrumOrdinates,
                         PlotScale& plotScale);

}  // namespace kaldervine
