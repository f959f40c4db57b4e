// The program's entry and its main menu loop.
#pragma once

#include "commands/program_state.h"

namespace kaldervine {

// What the command line gives the interactive program.
struct ProgramStart {
    FitMethod fitMethod = FitMethod::Autocovariances;
    bool noWindow = false;    // figures are not shown in a window
    bool modelGiven = false;  // the run starts with `model` specified, as choice 2 leaves it
    ArmaModel model{};
};

// The whole run on the terminal and the user's display; with `noWindow` the figures are not
// shown (their files are written, the RETURN that closes each is read). Returns the exit status.
int runProgram(const ProgramStart& start = {});
// The run from the introduction screen to the end of the main loop, on the given state.
// Returns when the exit entry has been chosen; the caller restores the console.
void runSession(ProgramState& state);
// Every way out of a run ends here: the window closed, the console black and cleared, the
// terminal's own colours given back.
void endRun(ProgramState& state);
// After endRun, the lines on standard error of a run that ends with `status`: for an input
// that ended inside a dialogue (status not 0), "kaldervine: the input ended at "<prompt>"
// (exit status N); not saved: the answers typed since the last menu" and what of the models
// no results file holds; the closing line, unless standard error is the console's terminal.
void reportEnd(ProgramState& state, int status);
void showIntroduction(Console& console);
void mainMenu(ProgramState& state);
void saveAndExitMenu(ProgramState& state);

}  // namespace kaldervine
