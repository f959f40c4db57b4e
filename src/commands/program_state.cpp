// The program-wide state and its initialisation.
#include "commands/program_state.h"

namespace kaldervine {

void initialiseState(ProgramState& state) {
    state.screenFrame.centreX = 0;
    state.screenFrame.centreY = 0;
    state.pageParametersPending = true;
    state.graphWindow.centreOffsetPending = true;
    state.figureNumber = 1;
    state.quitRequested = false;
    resetModel(state.specifiedModel);
    resetModel(state.estimatedModel);
}

}  // namespace kaldervine
