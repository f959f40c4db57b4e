// Steps that the analysis commands share: the page dialog when it is still pending, and the
// autocovariances a command needs before it can draw.
#pragma once

#include <cstdint>

#include "shell/program_state.h"

namespace kaldervine {

// A beep and the page dialog while the page parameters have never been given.
void askPendingPageParameters(ProgramState& state);
// computeAutocovariances; when the system is singular the user is told and false returned.
bool computeCommandAutocovariances(ProgramState& state, ArmaModel& model, std::int16_t lags);
// The lags p + q + 1 that every listing of a model shows.
std::int16_t listedLags(const ArmaModel& model);

}  // namespace kaldervine
