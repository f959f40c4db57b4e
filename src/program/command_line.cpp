// The command line read by CLI11, its complaints in the words of GNU programs, and the texts
// it answers with. CLI11 reports what it cannot read by exceptions: they are caught here and
// become the one-line complaint; every value is taken as text and judged here, so that each
// complaint names the option and the value as typed.
#include "program/command_line.h"

#include <CLI/CLI.hpp>
#include <array>
#include <charconv>
#include <string_view>

#include "entry/printable_text.h"

#ifndef KALDERVINE_VERSION
#error "the build defines KALDERVINE_VERSION from the project's version"
#endif

namespace kaldervine {
namespace {

constexpr int kUsageStatus = 2;  // the status of a command line that cannot be used

// The plan's entries that the run command takes as options, in the order they are applied.
constexpr std::array<std::string_view, 6> kPlanOptionNames = {
    "--rates", "--ar-orders", "--ma-orders", "--fits", "--contamination", "--autocorrelations"};

// The texts of every option that takes a value, in the order of the options' declarations.
struct OptionTexts {
    std::string fit;
    std::string model;
    std::string output;
    std::string format;
    std::string figure;
    std::string threads;
    std::string shard;
    std::array<std::string, kPlanOptionNames.size()> plan;
};

CLI::Option* addTextOption(CLI::App& app, const std::string& name, std::string& text) {
    return app.add_option(name, text)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The run command: its file and its options, each value as text.
CLI::App* addRunCommand(CLI::App& app, CommandLine& line, OptionTexts& texts) {
    CLI::App* run = app.add_subcommand("run");
    run->set_help_flag();
    run->allow_extras();
    run->add_flag("--help", line.helpWanted);
    run->add_option("FILE", line.run.experimentFile);
    addTextOption(*run, "-o,--output", texts.output);
    addTextOption(*run, "--format", texts.format);
    addTextOption(*run, "--figure", texts.figure);
    addTextOption(*run, "--threads", texts.threads);
    addTextOption(*run, "--shard", texts.shard);
    for (std::size_t i = 0; i < kPlanOptionNames.size(); ++i) {
        addTextOption(*run, std::string(kPlanOptionNames[i]), texts.plan[i]);
    }
    return run;
}

std::string invalidArgument(std::string_view value, std::string_view option,
                            std::string_view accepted) {
    return "invalid argument '" + printableText(value) + "' for '" + std::string(option) + "' (" +
           std::string(accepted) + ")";
}

// A whole number in first..last, all of the text.
bool parseWhole(std::string_view text, int first, int last, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() && value >= first && value <= last;
}

bool parseFitMethod(const std::string& value, CommandLine& line) {
    if (value == "autocovariances") {
        line.fitMethod = FitMethod::Autocovariances;
    } else if (value == "likelihood") {
        line.fitMethod = FitMethod::Likelihood;
    } else {
        line.error = invalidArgument(value, "--fit", "autocovariances or likelihood");
        return false;
    }
    return true;
}

// "K/N" with 1 <= K <= N <= kMaxShards.
bool parseShard(const std::string& text, RunOptions& run) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    const std::string_view whole(text);
    return parseWhole(whole.substr(slash + 1), 1, kMaxShards, run.shardCount) &&
           parseWhole(whole.substr(0, slash), 1, run.shardCount, run.shardIndex);
}

// The run command's values, judged in the order of its options.
bool takeRunValues(const CLI::App& run, const OptionTexts& texts, CommandLine& line) {
    RunOptions& options = line.run;
    if (run.count("--output") > 0) options.output = texts.output;
    if (run.count("--format") > 0) {
        if (texts.format != "json" && texts.format != "jsonl" && texts.format != "csv") {
            line.error = invalidArgument(texts.format, "--format", "json, jsonl or csv");
            return false;
        }
        options.format = texts.format;
    }
    options.figure = texts.figure;
    if (run.count("--threads") > 0 && !parseWhole(texts.threads, 1, kMaxThreads, options.threads)) {
        line.error = invalidArgument(texts.threads, "--threads", "a whole number from 1 to 1024");
        return false;
    }
    if (run.count("--shard") > 0 && !parseShard(texts.shard, options)) {
        line.error = invalidArgument(texts.shard, "--shard", "K/N, with K from 1 to N");
        return false;
    }
    for (std::size_t i = 0; i < kPlanOptionNames.size(); ++i) {
        if (run.count(std::string(kPlanOptionNames[i])) > 0) {
            options.planOptions.push_back({std::string(kPlanOptionNames[i]), texts.plan[i]});
        }
    }
    return true;
}

// A flag typed with a value ("--no-window=yes"), which the flags do not take; empty when there
// is none before "--".
std::string flagWithValue(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") return {};
        for (std::string_view flag : {"--help=", "--version=", "--no-window="}) {
            if (argument.starts_with(flag)) {
                return "unrecognized option '" + printableText(argument) + "'";
            }
        }
    }
    return {};
}

// The first argument that no option took: after "--" every argument is an operand.
std::string strayArgument(const std::vector<std::string>& remaining) {
    bool optionsEnded = false;
    for (const std::string& argument : remaining) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return "unrecognized option '" + printableText(argument) + "'";
        } else {
            return "unexpected argument '" + printableText(argument) + "'";
        }
    }
    return {};
}

// CLI11's complaint about a count of values ("--fit: 1 required TEXT missing"), for the option
// it names: an empty value typed as "--name=" is an invalid argument like any other.
std::string missingValue(const CLI::ArgumentMismatch& mismatch, int argc, const char* const* argv) {
    const std::string what = mismatch.what();
    const std::string option = what.substr(0, what.find(':'));
    for (int i = 1; i < argc; ++i) {
        if (option + "=" == argv[i]) {
            return option == "--fit" ? invalidArgument("", option, "autocovariances or likelihood")
                                     : invalidArgument("", option, "a value");
        }
    }
    return "option '" + option + "' requires an argument";
}

// The values of the interactive program's options and, when given, of the run command.
void takeValues(const CLI::App& app, const CLI::App& run, const OptionTexts& texts,
                CommandLine& line) {
    line.error = strayArgument(app.remaining());
    if (line.error.empty()) line.error = strayArgument(run.remaining());
    if (!line.error.empty()) return;
    if (app.count("--fit") > 0 && !parseFitMethod(texts.fit, line)) return;
    line.modelFile = texts.model;
    line.runWanted = run.parsed();
    if (!line.runWanted) return;
    if (line.run.experimentFile.empty() && !line.helpWanted) {
        line.error = "'run' requires an experiment file";
        return;
    }
    takeRunValues(run, texts, line);
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    OptionTexts texts;
    CLI::App app{"", "kaldervine"};
    app.set_help_flag();
    app.allow_extras();
    app.add_flag("--help", line.helpWanted);
    app.add_flag("--version", line.versionWanted);
    app.add_flag("--no-window", line.noWindow);
    addTextOption(app, "--fit", texts.fit);
    addTextOption(app, "--model", texts.model);
    CLI::App* run = addRunCommand(app, line, texts);
    line.error = flagWithValue(argc, argv);
    if (!line.error.empty()) return line;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& mismatch) {
        line.error = missingValue(mismatch, argc, argv);
        return line;
    } catch (const CLI::ParseError& failure) {
        line.error = printableText(failure.what());
        return line;
    }
    takeValues(app, *run, texts, line);
    return line;
}

std::string usageText() {
    return "Usage: kaldervine [OPTION]...\n"
           "  or:  kaldervine run FILE [RUN OPTION]...\n"
           "Investigate band-limited ARMA processes and the consequences of sampling a\n"
           "continuous-time process too rapidly, through numbered menus on the console\n"
           "and figures in a graphics window; or run every cell of an experiment file's\n"
           "plan and write the results as JSON, JSON Lines or CSV.\n"
           "\n"
           "  --fit=METHOD  how the misspecified model is estimated from the sampled process:\n"
           "                  autocovariances  match its autocovariances (extended\n"
           "                                   Yule-Walker equations, then the moving-average\n"
           "                                   factor); the default\n"
           "                  likelihood       maximum likelihood (Whittle): the model of\n"
           "                                   least one-step prediction variance\n"
           "  --model=FILE  start with the model of an experiment file, as if it had been\n"
           "                specified through choice 2\n"
           "  --no-window   show no figures (their files are still written; the RETURN\n"
           "                that closes a figure is still read)\n"
           "  --help        display this help and exit\n"
           "  --version     output version information and exit\n"
           "\n"
           "Run options (after 'run FILE'):\n"
           "  -o, --output=NAME       the results: NAME.json, NAME.jsonl or NAME.csv, or - for\n"
           "                          JSON Lines on standard output (the default)\n"
           "  --format=FORMAT         json, jsonl or csv, whatever the output's name\n"
           "  --figure=NAME           the sweep figure, NAME.pdf or NAME.svg\n"
           "  --threads=N             run the cells on N threads (default: one per core)\n"
           "  --shard=K/N             run only every N-th cell, from the K-th (K = 1..N)\n"
           "  --rates=LIST            replace the plan's entry of that name: a comma-separated\n"
           "  --ar-orders=LIST          list, such as --rates=1,2,4 or\n"
           "  --ma-orders=LIST          --fits=likelihood\n"
           "  --fits=LIST\n"
           "  --contamination=LIST\n"
           "  --autocorrelations=N\n";
}

std::string versionText() {
    return std::string("kaldervine ") + KALDERVINE_VERSION + "\n";
}

int reportUsageError(const std::string& complaint, std::FILE* error) {
    std::fprintf(error, "kaldervine: %s\nTry 'kaldervine --help' for more information.\n",
                 complaint.c_str());
    return kUsageStatus;
}

int answerCommandLine(const CommandLine& line, std::FILE* output, std::FILE* error) {
    if (!line.error.empty()) return reportUsageError(line.error, error);
    if (line.helpWanted) {
        std::fputs(usageText().c_str(), output);
        return 0;
    }
    if (line.versionWanted) {
        std::fputs(versionText().c_str(), output);
        return 0;
    }
    return -1;
}

}  // namespace kaldervine
