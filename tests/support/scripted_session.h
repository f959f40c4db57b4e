// In-process sessions for the tests: typed lines in, the console transcript out, with the
// graphics window headless. The end of the typed lines unwinds out of the program.
#pragma once

#include <deque>
#include <string>

#include "commands/program_state.h"

namespace kaldervine::testing {

// Thrown by the test console's terminate handler: how the program would have ended.
struct ProgramEnded {
    int status;
};

struct ScriptedProgram {
    explicit ScriptedProgram(std::deque<std::string> lines = {});

    Console console;
    RasterWindow window;
    ProgramState state{console, window};

    // The whole program from its introduction to its end, as runProgram would run it, the
    // lines on standard error in console.errorTranscript; returns the exit status.
    int run();
    // Runs one dialogue on this program's state; returns -1 when it came back normally and
    // the exit status when the program ended inside it.
    template <typename Dialogue>
    int runDialogue(Dialogue dialogue) {
        try {
            dialogue(state);
        } catch (const ProgramEnded& ended) {
            return ended.status;
        }
        return -1;
    }
    // Adds typed lines.
    void type(std::initializer_list<std::string> lines);
};

// Makes a console scripted, with events recorded and a terminate handler that throws.
void openTestConsole(Console& console, std::deque<std::string> lines);

}  // namespace kaldervine::testing
