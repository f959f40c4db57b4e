// The command line: the parser's verdict on each kind of argument, and the real program's
// streams and statuses for help, version and the errors that start nothing.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/binary_run.h"

namespace kaldervine {
namespace {

CommandLine parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "kaldervine");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ParsesEachOptionAndNamesWhatItRejects) {
    const struct {
        std::vector<const char*> arguments;
        FitMethod method;
        bool help;
        bool version;
        const char* error;
    } cases[] = {
        {{}, FitMethod::Autocovariances, false, false, ""},
        {{"--fit=likelihood"}, FitMethod::Likelihood, false, false, ""},
        {{"--fit", "likelihood"}, FitMethod::Likelihood, false, false, ""},
        {{"--fit=likelihood", "--fit=autocovariances"},
         FitMethod::Autocovariances,
         false,
         false,
         ""},
        {{"--help"}, FitMethod::Autocovariances, true, false, ""},
        {{"--version", "--fit=likelihood"}, FitMethod::Likelihood, false, true, ""},
        {{"--"}, FitMethod::Autocovariances, false, false, ""},
        {{"--x"}, FitMethod::Autocovariances, false, false, "unrecognized option '--x'"},
        {{"-h"}, FitMethod::Autocovariances, false, false, "unrecognized option '-h'"},
        {{"--fit=mle"},
         FitMethod::Autocovariances,
         false,
         false,
         "invalid argument 'mle' for '--fit' (autocovariances or likelihood)"},
        {{"--fit="},
         FitMethod::Autocovariances,
         false,
         false,
         "invalid argument '' for '--fit' (autocovariances or likelihood)"},
        {{"--fit"},
         FitMethod::Autocovariances,
         false,
         false,
         "option '--fit' requires an argument"},
        {{"results.txt"},
         FitMethod::Autocovariances,
         false,
         false,
         "unexpected argument 'results.txt'"},
        {{"-"}, FitMethod::Autocovariances, false, false, "unexpected argument '-'"},
        {{"--", "--help"},
         FitMethod::Autocovariances,
         false,
         false,
         "unexpected argument '--help'"},
        {{"--help", "--x"}, FitMethod::Autocovariances, true, false, "unrecognized option '--x'"},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.fitMethod, c.method) << name;
        EXPECT_EQ(line.helpWanted, c.help) << name;
        EXPECT_EQ(line.versionWanted, c.version) << name;
        EXPECT_EQ(line.error, c.error) << name;
    }
}

// An argument echoed in a complaint cannot colour the terminal or break its text.
TEST(CommandLine, RejectedArgumentsAreEchoedPrintable) {
    EXPECT_EQ(parse({"--\x1b[41mred"}).error, "unrecognized option '--\\x1b[41mred'");
    EXPECT_EQ(parse({"--fit=\xff\xfe"}).error,
              "invalid argument '\\xff\\xfe' for '--fit' (autocovariances or likelihood)");
    EXPECT_EQ(parse({"caf\xc3\xa9\x07"}).error, "unexpected argument 'caf\xc3\xa9\\x07'");
}

TEST(CommandLine, NoWindowIsAFlagWithoutAValue) {
    EXPECT_FALSE(parse({}).noWindow);
    const CommandLine both = parse({"--no-window", "--fit=likelihood"});
    EXPECT_TRUE(both.noWindow);
    EXPECT_EQ(both.fitMethod, FitMethod::Likelihood);
    EXPECT_EQ(both.error, "");
    EXPECT_EQ(parse({"--no-window=yes"}).error, "unrecognized option '--no-window=yes'");
    EXPECT_NE(usageText().find("\n  --no-window   show no figures"), std::string::npos);
}

testing::BinaryRun runWith(std::vector<std::string> arguments, const std::string& input = "") {
    testing::BinaryOptions options;
    options.arguments = std::move(arguments);
    options.separateError = true;
    return testing::runBinary(input, options);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    const auto help = runWith({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.output, usageText());
    EXPECT_TRUE(help.output.starts_with("Usage: kaldervine [OPTION]...\n"));
    for (const char* option :
         {"--fit=METHOD", "autocovariances", "likelihood", "--help", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    EXPECT_EQ(help.errorOutput, "");

    const auto version = runWith({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.output, "kaldervine " KALDERVINE_TEST_VERSION "\n");
    EXPECT_EQ(version.errorOutput, "");
}

TEST(CommandLine, AWrongArgumentStartsNothingAndExitsWithStatusTwo) {
    const struct {
        const char* argument;
        const char* line;
    } cases[] = {
        {"--x", "kaldervine: unrecognized option '--x'\n"},
        {"stray", "kaldervine: unexpected argument 'stray'\n"},
        {"--fit=mle",
         "kaldervine: invalid argument 'mle' for '--fit' (autocovariances or likelihood)\n"},
    };
    for (const auto& c : cases) {
        // The typed lines would run a session and exit normally if anything started.
        const auto run = runWith({c.argument}, "\n7\n3\n");
        EXPECT_EQ(run.exitStatus, 2) << c.argument;
        EXPECT_EQ(run.output, "") << c.argument << ": no introduction, no colours";
        EXPECT_EQ(run.errorOutput,
                  std::string(c.line) + "Try 'kaldervine --help' for more information.\n")
            << c.argument;
    }
}

TEST(CommandLine, EitherFitRunsTheUsualSession) {
    for (const char* method : {"--fit=likelihood", "--fit=autocovariances"}) {
        const auto run = runWith({method}, "\n7\n3\n");
        EXPECT_EQ(run.exitStatus, 0) << method;
        EXPECT_NE(run.output.find("  KALDERVINE\n"), std::string::npos) << method;
        EXPECT_EQ(run.errorOutput, "") << method;
    }
}

}  // namespace
}  // namespace kaldervine
