// Steps shared by the analysis commands.
#include "commands/command_steps.h"

#include "numerics/autocovariance.h"
#include "shell/console_entry.h"
#include "shell/page_parameters.h"

namespace kaldervine {

void askPendingPageParameters(ProgramState& state) {
    if (!state.pageParametersPending) return;
    errorBeep(state.console, 3);
    specifyPageParameters(state);
}

bool computeCommandAutocovariances(ProgramState& state, ArmaModel& model, std::int16_t lags) {
    if (computeAutocovariances(model, lags)) return true;
    errorBeep(state.console, 3);
    writeLine(state.console);
    writeLine(state.console, "    The autocovariances of this model cannot be computed:");
    writeLine(state.console, "    its autoregressive operator has no stationary solution.");
    pressReturnToContinue(state.console);
    return false;
}

std::int16_t listedLags(const ArmaModel& model) {
    return static_cast<std::int16_t>(model.arOrder + model.maOrder + 1);
}

}  // namespace kaldervine
