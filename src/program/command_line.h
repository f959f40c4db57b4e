// The command line, read with CLI11 and answered after the conventions of GNU programs: the
// interactive program's options, and the run command of an experiment file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "records/fit_method.h"

namespace kaldervine {

// An entry of the experiment file's plan given on the command line: the option as typed
// ("--rates") and its value, a comma-separated list as the file's array would hold it.
struct PlanOption {
    std::string option;
    std::string value;
};

// `kaldervine run FILE [OPTION]...`: every cell of the file's plan, written as records.
struct RunOptions {
    std::string experimentFile;
    std::string output = "-";  // a file name, or "-" for JSON Lines on standard output
    std::string format;        // "json", "jsonl" or "csv"; empty: told by the output's name
    std::string figure;        // the sweep figure, .pdf or .svg; empty: none
    int threads = 0;           // 1..kMaxThreads; 0: one for each core
    int shardIndex = 1;        // this shard, 1..shardCount: cells i with i % count == index - 1
    int shardCount = 1;
    std::vector<PlanOption> planOptions;  // --rates, --ar-orders, ... as given, in that order
};

constexpr int kMaxThreads = 1024;
constexpr int kMaxShards = 1000000;

struct CommandLine {
    FitMethod fitMethod = FitMethod::Autocovariances;
    bool helpWanted = false;
    bool versionWanted = false;
    bool noWindow = false;  // figures are not shown in a window
    std::string modelFile;  // the interactive program starts with this file's model
    bool runWanted = false;
    RunOptions run;
    // The one-line complaint without the program's name, the argument in it made printable
    // (printableText); empty when valid.
    std::string error;
};

// argv[1..argc-1]. Options take "--name=VALUE" or "--name VALUE", the last one counting;
// "--" ends the options; an argument that is neither an option nor the run command's file is
// an error. The first argument "run" starts the run command, whose options follow it.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The usage with every option, for standard output.
std::string usageText();
// "kaldervine " and the version of the build.
std::string versionText();
// What the command line asks before the program starts: the error (and the hint) on `error`
// with status 2, else the usage or the version on `output` with status 0; -1 when the
// program (or the run command) is to run.
int answerCommandLine(const CommandLine& line, std::FILE* output, std::FILE* error);
// "kaldervine: " and the complaint, then the hint at --help, on `error`; returns 2.
int reportUsageError(const std::string& complaint, std::FILE* error);

}  // namespace kaldervine
