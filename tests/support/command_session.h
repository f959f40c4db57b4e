// Test support for the analysis commands: a program as it starts (nothing specified, page
// parameters pending), the typed lines of its dialogs, and one command run on its state.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>

#include "commands/program_state.h"
#include "support/scripted_session.h"

namespace kaldervine::testing {

// The page dialog: PostScript output (plain, not TeX) or none, frame height 6 cm.
inline std::deque<std::string> pageLines(bool postscript) {
    if (postscript) return {"y", "n", "6"};
    return {"n", "6"};
}
// The model dialog for an AR(2) with poles at +-30 degrees, modulus 0.9, no zeros.
inline std::deque<std::string> ar2Lines() {
    return {"y", "y", "2", "1", "30", "0.9", "", "", "n", ""};
}
// The model dialog for white noise: no poles, no zeros.
inline std::deque<std::string> whiteNoiseLines() {
    return {"n", "n", ""};
}

// Lines joined in order.
inline std::deque<std::string> joined(std::initializer_list<std::deque<std::string>> parts) {
    std::deque<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A program state as the program's entry leaves it, typed `lines`, beeps without waits.
struct CommandSession : ScriptedProgram {
    explicit CommandSession(std::deque<std::string> lines) : ScriptedProgram(std::move(lines)) {
        console.beepWaits = false;
        initialiseState(state);
    }
    // The page dialog and the model dialog of the main menu (choices 1 and 2), with their lines
    // typed ahead of whatever is already queued; the transcript starts afresh.
    void prepare(bool postscript, const std::deque<std::string>& model);
};

// One command on the session's own state and frames, as the menus call it: -1 when it came
// back, 3 when the typed lines ran out inside it (a figure still waiting for its RETURN).
int runAutocorrelationCommand(CommandSession& p);
int runSpectrumCommand(CommandSession& p);
int runPoleZeroCommand(CommandSession& p);
int runMisspecificationCommand(CommandSession& p);
int runMisspecifiedAutocorrelation(CommandSession& p);
int runMisspecifiedSpectrum(CommandSession& p);
int runSamplingDialog(CommandSession& p);

}  // namespace kaldervine::testing
