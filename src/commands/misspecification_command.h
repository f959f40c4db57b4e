// Main menu choice 6: the misspecification experiment, with its explanatory screen, its
// submenu, and the two comparison figures of the estimated model against the process.
#pragma once

#include "commands/program_state.h"

namespace kaldervine {

void misspecificationCommand(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                             PageLayout& screenFrame, PageLayout& postscriptFrame,
                             OrdinateVector& spectrumOrdinates, PlotScale& plotScale);
// The two figures of the submenu receive what the command does: the models, both frames, the
// shared spectrum (`ordinates`, which the autocorrelation figure leaves holding the estimate's;
// the spectrum figure computes its own) and the program's scale. Both read the sampled data
// from state.sampling.
// Submenu entry 2: the continuous autocorrelation functions of the process and of the estimate.
void misspecifiedAutocorrelation(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                                 PageLayout& screenFrame, PageLayout& postscriptFrame,
                                 OrdinateVector& ordinates, PlotScale& plotScale);
// Submenu entry 3: the estimate's spectrum beside the process's spectrum as seen at the rate.
void misspecifiedSpectrum(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                          PageLayout& screenFrame, PageLayout& postscriptFrame,
                          const PlotScale& plotScale);

}  // namespace kaldervine
