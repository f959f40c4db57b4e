// In-process sessions for the tests.
#include "support/scripted_session.h"

#include "program/program.h"

namespace kaldervine::testing {

void openTestConsole(Console& console, std::deque<std::string> lines) {
    openScriptedConsole(console, std::move(lines));
    // Throwing unwinds the program's stack back to `run` or `runDialogue`, so the test process
    // survives the program's end.
    console.terminate = [](Console&, int status) { throw ProgramEnded{status}; };
}

ScriptedProgram::ScriptedProgram(std::deque<std::string> lines) {
    openTestConsole(console, std::move(lines));
    window.backend = RasterBackend::Headless;
}

int ScriptedProgram::run() {
    int status = 0;
    try {
        runSession(state);
    } catch (const ProgramEnded& ended) {
        status = ended.status;
    }
    // Both ways out of the session arrive here: a normal return keeps status 0, a `ProgramEnded`
    // brings its own.
    endRun(state);
    reportEnd(state, status);
    return status;
}

void ScriptedProgram::type(std::initializer_list<std::string> lines) {
    // New lines go behind those still waiting to be read.
    for (const auto& line : lines) console.typedLines.push_back(line);
}

}  // namespace kaldervine::testing
