// Steps shared by the analysis commands.
#include "commands/command_steps.h"

#include <cmath>
#include <string>

#include "numerics/autocovariance.h"
#include "shell/console_entry.h"
#include "shell/page_parameters.h"

namespace kaldervine {
namespace {

constexpr std::size_t kReturnColumn = 59;  // blanks before "<RETURN>" on the notice screens

}  // namespace

void askPendingPageParameters(ProgramState& state) {
    if (!state.pageParametersPending) return;
    errorBeep(state.console, 3);
    specifyPageParameters(state);
}

void explainMissingModel(Console& console, std::string_view title, std::string_view purpose) {
    clearConsole(console);
    writeLine(console);
    writeLine(console, title);
    writeLine(console);
    writeLine(console, "    You have not specified an ARMA model and you have not estimated");
    writeLine(console, "    any parameters. You are asked to specify an ARMA model of which");
    writeLine(console, purpose);
    writeLine(console);
    writeLine(console, std::string(kReturnColumn, ' ') + "<RETURN>");
    waitForReturn(console);
}

bool computeCommandAutocovariances(ProgramState& state, ArmaModel& model, std::int16_t lags) {
    if (computeAutocovariances(model, lags)) return true;
    reportUndrawableFigure(state.console,
                           "    The autocovariances of this model cannot be computed:",
                           "    its autoregressive operator has no stationary solution.");
    return false;
}

std::int16_t listedLags(const ArmaModel& model) {
    return static_cast<std::int16_t>(model.arOrder + model.maOrder + 1);
}

bool allOrdinatesFinite(const OrdinateVector& values, int last) {
    for (int i = 0; i <= last; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

void reportUndrawableFigure(Console& console, std::string_view first, std::string_view second) {
    errorBeep(console, 3);
    writeLine(console);
    writeLine(console, first);
    writeLine(console, second);
    pressReturnToContinue(console);
}

}  // namespace kaldervine
