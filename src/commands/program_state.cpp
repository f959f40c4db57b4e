// The program-wide state and its initialisation.
#include "commands/program_state.h"

namespace kaldervine {

// Only the members named here are set. The fit method, the start model, the copies of the last
// saved models and the output choices keep whatever they held before the call.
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

namespace {

// The parameters a results file lists (the derived roots and autocovariances follow them).
bool sameParameters(const ArmaModel& a, const ArmaModel& b) {
    // The orders must agree before the loops below run, because those loops take their bound from
    // `a` alone. Values are compared exactly, so a difference in the last bit counts as a change.
    if (a.parametersSet != b.parametersSet || a.estimateMade != b.estimateMade ||
        a.arOrder != b.arOrder || a.maOrder != b.maOrder || a.sampleRate != b.sampleRate ||
        a.varEpsilon != b.varEpsilon || a.contaminated != b.contaminated ||
        a.noiseVariance != b.noiseVariance) {
        return false;
    }
    // Index 0 is included, so an order of 2 compares alpha[0], alpha[1] and alpha[2].
    for (int i = 0; i <= a.arOrder; ++i) {
        if (a.alpha[static_cast<std::size_t>(i)] != b.alpha[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    for (int i = 0; i <= a.maOrder; ++i) {
        if (a.mu[static_cast<std::size_t>(i)] != b.mu[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

}  // namespace

std::string unsavedModels(const ProgramState& state) {
    // An unset model is never reported. With no file written yet, the saved copy has parametersSet
    // false, so a specified model differs at the first test.
    const bool specified = state.specifiedModel.parametersSet &&
                           !sameParameters(state.specifiedModel, state.savedSpecified);
    // The estimate's file lists the contamination of the data it was fitted to.
    const bool estimated =
        state.estimatedModel.estimateMade &&
        (!sameParameters(state.estimatedModel, state.savedEstimated) ||
         state.sampling.contaminationFraction != state.savedContaminationFraction);
    if (specified && estimated) return "the specified model and the estimated model";
    if (specified) return "the specified model";
    if (estimated) return "the estimated model";
    return {};
}

}  // namespace kaldervine
