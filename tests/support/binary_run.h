// Runs the built program as a user would through a pipe or a terminal: typed input in, its
// output and exit status out.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kaldervine::testing {

struct BinaryRun {
    std::string output;
    std::string errorOutput;  // standard error, when BinaryOptions::separateError is set
    int exitStatus = -1;      // the exit code, or 128 + the signal that ended it
};

struct BinaryOptions {
    bool terminal = false;      // standard output on a pseudo-terminal, TERM=xterm
    int signalAfterOutput = 0;  // send this signal once `signalWhen` has appeared
    std::string signalWhen;
    std::function<void()> beforeSignal;  // runs once `signalWhen` has appeared, then the signal
    // When set, the signal waits after `beforeSignal` until this text appears in the output
    // written from then on (the program has reacted to what `beforeSignal` did).
    std::string signalAfterReaction;
    std::vector<std::string> environment;  // NAME=value pairs added to the environment
    std::string workingDirectory;
    std::vector<std::string> arguments;  // argv[1..] of the program
    bool separateError = false;          // standard error on a pipe of its own (pipes only)
    bool closedInput = false;            // standard input closed before the start (pipes only)
    double timeoutSeconds = 30.0;
};

BinaryRun runBinary(const std::string& input, const BinaryOptions& options = {});

}  // namespace kaldervine::testing
