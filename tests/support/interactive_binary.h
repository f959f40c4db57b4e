// Test support: the built program as a child process that is typed to line by line, for
// sessions that look at the screen between answers. Its output goes to a file.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kaldervine::testing {

struct InteractiveBinary {
    pid_t pid = -1;
    int input = -1;          // the write end of the program's standard input
    std::string outputPath;  // its standard output; standard error is discarded
};

// Starts the program with NAME=value pairs added to its environment and `arguments` as its
// argv[1..]. False when it could not be started.
bool startInteractive(InteractiveBinary& program, const std::string& outputPath,
                      const std::vector<std::string>& environment,
                      const std::vector<std::string>& arguments = {});
// Types the lines, each with its line end.
void typeLines(InteractiveBinary& program, const std::vector<std::string>& lines);
// Closes the input and waits at most `timeoutMs` for the end: the exit status, or -1 when the
// program was still running and has been killed.
int finishInteractive(InteractiveBinary& program, int timeoutMs);

}  // namespace kaldervine::testing
