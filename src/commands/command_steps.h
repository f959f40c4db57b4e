// Steps that the analysis commands share: the page dialog when it is still pending, the notice
// before a model dialog, and the autocovariances a command needs before it can draw.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/program_state.h"

namespace kaldervine {

// Intervals of a continuous curve: one per pixel column of the 256-pixel frame.
constexpr std::int16_t kCurveIntervals = 256;

// A beep and the page dialog while the page parameters have never been given.
void askPendingPageParameters(ProgramState& state);
// The screen of a command that finds no model: the title, that nothing has been specified or
// estimated, the purpose line (what will be displayed), then the wait for RETURN.
void explainMissingModel(Console& console, std::string_view title, std::string_view purpose);
// computeAutocovariances; when the system is singular the user is told and false returned.
bool computeCommandAutocovariances(ProgramState& state, ArmaModel& model, std::int16_t lags);
// The lags p + q + 1 that every listing of a model shows.
std::int16_t listedLags(const ArmaModel& model);
// True when values(0..last) are all finite: nothing else may reach a figure or a file.
bool allOrdinatesFinite(const OrdinateVector& values, int last);
// A beep, the lines of a figure that cannot be drawn, and the wait for RETURN.
void reportUndrawableFigure(Console& console, std::string_view first, std::string_view second);

}  // namespace kaldervine
