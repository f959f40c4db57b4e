// The run command: an experiment file's plan swept, its results written as JSON, JSON Lines or
// CSV, and the sweep figure.
#pragma once

#include <cstdio>

#include "program/command_line.h"

namespace kaldervine {

// Reads the file, applies the plan options, runs this shard's cells on the threads asked for
// and writes every output whole, or none: status 0; 2 with one line on `error` for bad input
// (the file, line and column, or the option); 1 when an output cannot be written; 128 + the
// signal (130 for SIGINT) when interrupted, with nothing written. A progress line goes to
// `error` while it is a terminal; results for "-" go to `output`.
int runExperimentCommand(const RunOptions& options, std::FILE* output, std::FILE* error);

}  // namespace kaldervine
