// The command line: --fit=METHOD, --no-window, --help and --version, after the conventions of GNU
// programs; nothing else is accepted.
#pragma once

#include <cstdio>
#include <string>

#include "records/fit_method.h"

namespace kaldervine {

struct CommandLine {
    FitMethod fitMethod = FitMethod::Autocovariances;
    bool noWindow = false;  // figures not shown, their files written
    bool helpWanted = false;
    bool versionWanted = false;
    // The one-line complaint without the program's name, the argument in it made printable
    // (printableText); empty when valid.
    std::string error;
};

// argv[1..argc-1]; "--fit=METHOD" or "--fit METHOD", the last one counting; "--" ends the
// options, and any argument that is not an option is an error.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The usage with every option, for standard output.
std::string usageText();
// "kaldervine " and the version of the build.
std::string versionText();
// What the command line asks before the program starts: the error (and the hint) on `error`
// with status 2, else the usage or the version on `output` with status 0; -1 when the
// program is to run.
int answerCommandLine(const CommandLine& line, std::FILE* output, std::FILE* error);

}  // namespace kaldervine
