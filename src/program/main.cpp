// The program's entry: the command line first, answered before the terminal is touched; then
// the run command, or a console on the terminal and the graphics window on the display.
#include <cstdio>

#include "experiments/experiment_file.h"
#include "program/command_line.h"
#include "program/program.h"
#include "program/run_command.h"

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
            std::fprintf(stderr, "kaldervine: %s\n", reason.c_str());
            return 2;
        }
        start.modelGiven = true;
    }
    return kaldervine::runProgram(start);
}
