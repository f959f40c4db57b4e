// Steps shared by the analysis commands.
#include "commands/command_steps.h"

#include <string>

#include "dialogs/model_dialog.h"
#include "dialogs/page_parameters.h"
#include "entry/console_entry.h"
#include "numerics/process/autocovariance.h"

namespace kaldervine {
namespace {

void showMissingModelNotice(Console& console, const MissingModelNotice& notice) {
    if (notice.beep) rejectionBeep(console);
    // A notice with an empty title stops here, so a default-constructed one leads straight to the
    // model dialog with the console as it was.
    if (notice.title.empty()) return;
    clearConsole(console);
    writeLine(console);
    writeLine(console, notice.title);
    writeLine(console);
    for (std::string_view line : notice.explanation) writeLine(console, line);
    writeLine(console);
    waitForReturnAtColumn(console, notice.returnColumn);
}

// The lags p + q + 1 that every listing of a model shows.
std::int16_t listedLags(const ArmaModel& model) {
    // With p = 2 and q = 1 this gives 4, so the autocovariances run over lags 0 to 4.
    return static_cast<std::int16_t>(model.arOrder + model.maOrder + 1);
}

}  // namespace

void specifyPageParameters(ProgramState& state) {
    specifyPageParameters(state.console, state.postscriptWanted, state.texWanted, state.screenFrame,
                          state.postscriptFrame);
    // Cleared once the dialog has returned, so askPendingPageParameters then passes without a beep
    // until the flag is set again.
    state.pageParametersPending = false;
}

void askPendingPageParameters(ProgramState& state) {
    if (!state.pageParametersPending) return;
    rejectionBeep(state.console);
    specifyPageParameters(state);
}

bool specifyMissingModel(ProgramState& state, ArmaModel& model, const MissingModelNotice& notice) {
    showMissingModelNotice(state.console, notice);
    specifyModel(state.console, model, state.estimatedModel);
    // The result speaks only for the autocovariances; what the dialog did is left in the model.
    return computeCommandAutocovariances(state, model, listedLags(model));
}

bool computeCommandAutocovariances(ProgramState& state, ArmaModel& model, std::int16_t lags) {
    if (computeSettledAutocovariances(model, lags)) return true;
    // The user has read the reason and pressed RETURN by the time false is returned, so a caller
    // just leaves without a second message.
    reportUndrawableFigure(state.console,
                           "    The autocovariances of this model cannot be computed:",
                           "    its autoregressive operator has no stationary solution.");
    return false;
}

void reportUndrawableFigure(Console& console, std::string_view first, std::string_view second) {
    // The console is not cleared here, so the two lines follow what the command has already
    // written.
    rejectionBeep(console);
    writeLine(console);
    writeLine(console, first);
    writeLine(console, second);
    pressReturnToContinue(console);
}

}  // namespace kaldervine
