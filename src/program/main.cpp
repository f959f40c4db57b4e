// The program's entry: the command line first, answered before the terminal is touched;
// then a console on the terminal and the graphics window on the display.
#include "program/command_line.h"
#include "program/program.h"

int main(int argc, char** argv) {
    const kaldervine::CommandLine line = kaldervine::parseCommandLine(argc, argv);
    const int status = kaldervine::answerCommandLine(line, stdout, stderr);
    if (status >= 0) return status;
    return kaldervine::runProgram(line.fitMethod);
}
