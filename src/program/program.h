// The program's entry and its main menu loop.
#pragma once

#include "commands/program_state.h"

namespace kaldervine {

// The whole run on the terminal and the user's display, estimating the misspecified model
// by `fitMethod`; returns the exit status.
int runProgram(FitMethod fitMethod = FitMethod::Autocovariances);
// The run from the introduction screen to the end of the main loop, on the given state.
// Returns when the exit entry has been chosen; the caller restores the console.
void runSession(ProgramState& state);
// Every way out of a run ends here: the window closed, the console black and cleared, the
// terminal's own colours given back.
void endRun(ProgramState& state);
void showIntroduction(Console& console);
void mainMenu(ProgramState& state);
void saveAndExitMenu(ProgramState& state);

}  // namespace kaldervine
