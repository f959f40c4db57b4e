// Main menu choice 5 (and entry 4 of the misspecification menu): the pole-zero diagram of the
// specified model and, once a model has been estimated, that of the estimated model beside it.
#pragma once

#include "commands/program_state.h"

namespace kaldervine {

void poleZeroCommand(ProgramState& state, ArmaModel& specified, ArmaModel& estimated,
                     PageLayout& screenFrame, PageLayout& postscriptFrame);

}  // namespace kaldervine
