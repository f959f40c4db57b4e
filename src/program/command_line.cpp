// The parser of the command line and the texts it answers with.
#include "program/command_line.h"

#include <string_view>

#include "entry/printable_text.h"

#ifndef KALDERVINE_VERSION
#error "the build defines KALDERVINE_VERSION from the project's version"
#endif

namespace kaldervine {
namespace {

constexpr int kUsageStatus = 2;  // the status of a command line that cannot be used

bool parseFitMethod(std::string_view value, CommandLine& line) {
    if (value == "autocovariances") {
        line.fitMethod = FitMethod::Autocovariances;
    } else if (value == "likelihood") {
        line.fitMethod = FitMethod::Likelihood;
    } else {
        line.error = "invalid argument '" + printableText(value) +
                     "' for '--fit' (autocovariances or likelihood)";
        return false;
    }
    return true;
}

// One option at argv[i]; i moves past a separate value. False, with the error, when it is
// not one of the program's options.
bool parseOption(int argc, const char* const* argv, int& i, CommandLine& line) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
        line.helpWanted = true;
    } else if (argument == "--version") {
        line.versionWanted = true;
    } else if (argument == "--no-window") {
        line.noWindow = true;
    } else if (argument.starts_with("--fit=")) {
        return parseFitMethod(argument.substr(6), line);
    } else if (argument == "--fit") {
        if (i + 1 >= argc) {
            line.error = "option '--fit' requires an argument";
            return false;
        }
        return parseFitMethod(argv[++i], line);
    } else {
        line.error = "unrecognized option '" + printableText(argument) + "'";
        return false;
    }
    return true;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (!parseOption(argc, argv, i, line)) return line;
        } else {
            line.error = "unexpected argument '" + printableText(argument) + "'";
            return line;
        }
    }
    return line;
}

std::string usageText() {
    return "Usage: kaldervine [OPTION]...\n"
           "Investigate band-limited ARMA processes and the consequences of sampling a\n"
           "continuous-time process too rapidly, through numbered menus on the console\n"
           "and figures in a graphics window.\n"
           "\n"
           "  --fit=METHOD  how the misspecified model is estimated from the sampled process:\n"
           "                  autocovariances  match its autocovariances (extended\n"
           "                                   Yule-Walker equations, then the moving-average\n"
           "                                   factor); the default\n"
           "                  likelihood       maximum likelihood (Whittle): the model of\n"
           "                                   least one-step prediction variance\n"
           "  --no-window   show no figures (their PostScript files are still written; the\n"
           "                RETURN that closes a figure is still read)\n"
           "  --help        display this help and exit\n"
           "  --version     output version information and exit\n";
}

std::string versionText() {
    return std::string("kaldervine ") + KALDERVINE_VERSION + "\n";
}

int answerCommandLine(const CommandLine& line, std::FILE* output, std::FILE* error) {
    if (!line.error.empty()) {
        std::fprintf(error, "kaldervine: %s\nTry 'kaldervine --help' for more information.\n",
                     line.error.c_str());
        return kUsageStatus;
    }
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
