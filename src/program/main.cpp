// The program's entry: the command line first, answered before the terminal is touched; then
// the run command, or a console on the terminal and the graphics window on the display.
#include <cstdio>

#include "entry/printable_text.h"
#include "experiments/experiment_file.h"
#include "program/command_line.h"
#include "program/program.h"
#include "program/run_command.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALDERVINE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KALDERVINE_LEAK_CHECKED 1
#endif

#ifdef KALDERVINE_LEAK_CHECKED
// The sanitizer build's leak check ignores libdbus, whose session connection SDL's X11 driver
// opens and which keeps its buffers for the life of the process (SDL cannot shut it down);
// the count of what it ignored is not printed on the user's standard error.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    const kaldervine::CommandLine line = kaldervine::parseCommandLine(argc, argv);
    const int status = kaldervine::answerCommandLine(line, stdout, stderr);
    if (status >= 0) return status;
    if (line.runWanted) return kaldervine::runExperimentCommand(line.run, stdout, stderr);
    kaldervine::ProgramStart start;
    start.fitMethod = line.fitMethod;
    start.noWindow = line.noWindow;
    if (!line.modelFile.empty()) {
        std::string reason;
        if (!kaldervine::readExperimentModelFile(line.modelFile, start.model, reason)) {
            std::fprintf(stderr, "kaldervine: %s\n", kaldervine::printableText(reason).c_str());
            return 2;
        }
        start.modelGiven = true;
    }
    return kaldervine::runProgram(start);
}
