// The command line: the parser's verdict on each kind of argument, and the real program's
// streams and statuses for help, version and the errors that start nothing.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/binary_run.h"

namespace kaldervine {
namespace {

// Tests the command line at two levels. parse() calls the parser directly and the tests compare
// the fields of the CommandLine it returns, including the exact text of its error; runWith()
// starts the real program and the tests compare its exit status, output and error output. The
// tables of cases hold the rules: which spellings are accepted, what the defaults are and how a
// refusal is worded. Because usageText() is also what the help run must print, a change of wording
// there needs no second copy here.
CommandLine parse(std::vector<const char*> arguments) {
    // The parser expects the program's name first, as in main, so the count passed is one more
    // than the arguments given. The array has no null after its last element, so the count alone
    // marks its end.
    arguments.insert(arguments.begin(), "kaldervine");
    return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// A value may follow "=" or come as the next argument, and the last --fit wins. An empty value
// ("--fit=") is a wrong value, whereas a bare "--fit" lacks one. After "--" everything is an
// operand, so "--help" there is an unexpected argument, and "-" alone is an operand too. A refused
// value leaves the default method, and a help request read before the error stays set beside it.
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
        // Names the failing case by its first argument; the case without arguments has none to
        // read.
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.fitMethod, c.method) << name;
        EXPECT_EQ(line.helpWanted, c.help) << name;
        EXPECT_EQ(line.versionWanted, c.version) << name;
        EXPECT_EQ(line.error, c.error) << name;
    }
}

// An argument echoed in a complaint cannot colour the terminal or break its text.
TEST(CommandLine, RejectedArgumentsAreEchoedPrintable) {
    // The expected text holds a backslash and the characters x1b, not the escape byte itself,
    // while the printable rest of the argument stays as typed.
    EXPECT_EQ(parse({"--\x1b[41mred"}).error, "unrecognized option '--\\x1b[41mred'");
    EXPECT_EQ(parse({"--fit=\xff\xfe"}).error,
              "invalid argument '\\xff\\xfe' for '--fit' (autocovariances or likelihood)");
    // The bytes c3 a9 are well-formed UTF-8 for one letter and are kept, while the bell byte 07
    // after them is escaped. The bytes ff and fe above can never occur in UTF-8, so they are
    // escaped one by one.
    EXPECT_EQ(parse({"caf\xc3\xa9\x07"}).error, "unexpected argument 'caf\xc3\xa9\\x07'");
}

TEST(CommandLine, NoWindowIsAFlagWithoutAValue) {
    EXPECT_FALSE(parse({}).noWindow);
    const CommandLine both = parse({"--no-window", "--fit=likelihood"});
    EXPECT_TRUE(both.noWindow);
    EXPECT_EQ(both.fitMethod, FitMethod::Likelihood);
    EXPECT_EQ(both.error, "");
    // With a value attached the whole argument is taken as an unknown option, so the message
    // quotes it with its "=yes".
    EXPECT_EQ(parse({"--no-window=yes"}).error, "unrecognized option '--no-window=yes'");
    EXPECT_NE(usageText().find("\n  --no-window   show no figures"), std::string::npos);
}

// Runs the real program with the given arguments and typed input, and keeps its two output streams
// apart so that a test can tell which of them a text went to.
testing::BinaryRun runWith(std::vector<std::string> arguments, const std::string& input = "") {
    testing::BinaryOptions options;
    options.arguments = std::move(arguments);
    options.separateError = true;
    return testing::runBinary(input, options);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    const auto help = runWith({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    // The whole output is compared, so nothing may be printed before or after the help text.
    EXPECT_EQ(help.output, usageText());
    EXPECT_TRUE(help.output.starts_with("Usage: kaldervine [OPTION]...\n"));
    for (const char* option :
         {"--fit=METHOD", "autocovariances", "likelihood", "--help", "--version"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    EXPECT_EQ(help.errorOutput, "");

    const auto version = runWith({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    // The macro must be a string literal, since it is joined with the literals on either side of
    // it when compiled.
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
        // The parser's message has no program name and no newline; the program adds both, and then
        // the hint as a second line.
        EXPECT_EQ(run.errorOutput,
                  std::string(c.line) + "Try 'kaldervine --help' for more information.\n")
            << c.argument;
    }
}

TEST(CommandLine, ReadsTheRunCommandTheModelAndTheWindowOptions) {
    const CommandLine plain = parse({"--model", "typical.toml", "--no-window"});
    EXPECT_EQ(plain.error, "");
    EXPECT_EQ(plain.modelFile, "typical.toml");
    EXPECT_TRUE(plain.noWindow);
    EXPECT_FALSE(plain.runWanted);

    const CommandLine run =
        parse({"run", "typical.toml", "-o", "sweep.csv", "--threads=2", "--shard", "2/3",
               "--figure=sweep.svg", "--ma-orders=0,1", "--rates", "1,2", "--format=jsonl"});
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(run.runWanted);
    EXPECT_EQ(run.run.experimentFile, "typical.toml");
    EXPECT_EQ(run.run.output, "sweep.csv");
    EXPECT_EQ(run.run.format, "jsonl");
    EXPECT_EQ(run.run.figure, "sweep.svg");
    EXPECT_EQ(run.run.threads, 2);
    EXPECT_EQ(run.run.shardIndex, 2);
    EXPECT_EQ(run.run.shardCount, 3);
    ASSERT_EQ(run.run.planOptions.size(), 2u);
    // --ma-orders was typed before --rates, yet --rates comes first in the result, so the order of
    // typing does not decide the order of the plan's options.
    EXPECT_EQ(run.run.planOptions[0].option, "--rates") << "in the plan's order";
    EXPECT_EQ(run.run.planOptions[0].value, "1,2");
    EXPECT_EQ(run.run.planOptions[1].option, "--ma-orders");

    const CommandLine defaults = parse({"run", "typical.toml"});
    EXPECT_EQ(defaults.run.output, "-");
    // An explicit --threads must be from 1 to 1024, so 0 cannot be typed and is free to mean that
    // no number was given.
    EXPECT_EQ(defaults.run.threads, 0) << "one for each core";
    EXPECT_EQ(defaults.run.shardCount, 1);

    // A missing value after -o is reported under the long name --output. The shard needs both
    // numbers and counts from 1, so "3" and "0/3" are both refused. --no-window is accepted with
    // --model above but is unknown after "run", and a second experiment file is an unexpected
    // argument.
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } refusals[] = {
        {{"run"}, "'run' requires an experiment file"},
        {{"run", "t.toml", "-o"}, "option '--output' requires an argument"},
        {{"--model"}, "option '--model' requires an argument"},
        {{"run", "t.toml", "--threads", "two"},
         "invalid argument 'two' for '--threads' (a whole number from 1 to 1024)"},
        {{"run", "t.toml", "--shard=0/3"},
         "invalid argument '0/3' for '--shard' (K/N, with K from 1 to N)"},
        {{"run", "t.toml", "--shard=3"},
         "invalid argument '3' for '--shard' (K/N, with K from 1 to N)"},
        {{"run", "t.toml", "--format=xml"},
         "invalid argument 'xml' for '--format' (json, jsonl or csv)"},
        {{"run", "t.toml", "--no-window"}, "unrecognized option '--no-window'"},
        {{"run", "a.toml", "b.toml"}, "unexpected argument 'b.toml'"},
    };
    for (const auto& c : refusals) {
        // No case in this table is empty, so back() has an element to name the failing case by.
        EXPECT_EQ(parse(c.arguments).error, c.error) << c.arguments.back();
    }
}

TEST(CommandLine, EitherFitRunsTheUsualSession) {
    for (const char* method : {"--fit=likelihood", "--fit=autocovariances"}) {
        // The same typed lines are used for both methods, and they bring the session to its normal
        // end with status 0. The title in the output shows that a session did start, unlike in the
        // test of wrong arguments.
        const auto run = runWith({method}, "\n7\n3\n");
        EXPECT_EQ(run.exitStatus, 0) << method;
        EXPECT_NE(run.output.find("  KALDERVINE\n"), std::string::npos) << method;
        EXPECT_EQ(run.errorOutput, "") << method;
    }
}

}  // namespace
}  // namespace kaldervine
