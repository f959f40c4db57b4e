// Test support: programs run as child processes with a bounded time, their standard output
// captured (the X screenshots of the window tests).
#pragma once

#include <string>
#include <vector>

namespace kaldervine {

// Runs argv[0] (searched on PATH) with its standard output captured into `output` and its
// standard error discarded. True when it exited with status 0 within `timeoutMs`; a child
// still running then is killed. `error` says what went wrong otherwise.
bool runCapturingOutput(const std::vector<std::string>& argv, int timeoutMs,
                        std::vector<unsigned char>& output, std::string& error);

// argv as the C strings execvp wants, kept alive by `argv`.
std::vector<char*> execArguments(const std::vector<std::string>& argv);
// Milliseconds of a steady clock, for deadlines.
long long monotonicMs();
// Puts the reason into `error` and gives false: the failure result of the support routines.
bool failWith(std::string& error, const std::string& reason);

}  // namespace kaldervine
