// The run command through the real program: each output form by its name, bad input as one
// line with status 2 and nothing written, shards that concatenate to the whole, the progress
// line only on a terminal, and an interrupt that leaves the old file and gives status 130.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/figure_checks.h"
#include "support/binary_run.h"

namespace kaldervine {
namespace {

using testing::BinaryOptions;
using testing::readWholeFile;
using testing::ScratchFolder;
using testing::writeWholeFile;

// Each test puts an experiment file in a scratch folder, runs the built program there with
// relative names, and judges it by its exit status, its output and the files it leaves. Most go
// through runIn; those that send a signal or type input fill in BinaryOptions themselves. This
// small experiment is the usual input, and the record counts expected below follow from its lists,
// so a change here changes them too. Tests that need a longer run widen the orders by options
// instead.
const char* const kSmall =
    "# the AR(2) with poles 0.9 at +-30 degrees\n"
    "[model]\npoles = [[30.0, 0.9]]\n"
    "[plan]\nrates = [1, 2, 3]\nar_orders = [0, 1, 2]\nma_orders = [0, 1]\n"
    "fits = [\"autocovariances\", \"likelihood\"]\ncontamination = [0.0]\nautocorrelations = 18\n";

// Off a terminal the error stream is captured apart, so a test can require it to be empty or
// compare it exactly. On a terminal the two streams are not separated, and the progress line is
// looked for in run.output.
testing::BinaryRun runIn(const ScratchFolder& folder, std::vector<std::string> arguments,
                         bool terminal = false, double timeoutSeconds = 30.0) {
    BinaryOptions options;
    options.timeoutSeconds = timeoutSeconds;
    options.arguments = std::move(arguments);
    options.workingDirectory = folder.path.string();
    options.separateError = !terminal;
    options.terminal = terminal;
    return testing::runBinary("", options);
}

// Sorting lets two outputs be compared whatever the order of their records. Duplicates are kept,
// so a record written twice or left out still makes the comparison fail.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines = testing::linesOf(text);
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(RunCommand, WritesEachFormByTheOutputsNameOrTheOption) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "typical.toml", kSmall);
    // The last case needs --format because .txt names no format; without the option such a name is
    // refused, as the test of bad input shows.
    const struct {
        std::vector<std::string> arguments;
        const char* file;
        const char* start;
    } cases[] = {
        {{"-o", "sweep.json"}, "sweep.json", "{\"model\":{\"alpha\":[1,"},
        {{"-o", "sweep.jsonl"}, "sweep.jsonl", "{\"record\":\"process\",\"rate\":1,"},
        {{"-o", "sweep.csv"}, "sweep.csv", "rate,contamination,p,q,fit,status,"},
        {{"--output=table.txt", "--format=csv"}, "table.txt", "rate,contamination,p,q,"},
    };
    // The runs share one folder, and the sweep.jsonl written here is the reference for the
    // standard output checks after the loop.
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"run", "typical.toml"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto run = runIn(folder, arguments);
        EXPECT_EQ(run.exitStatus, 0) << c.file << run.errorOutput;
        EXPECT_EQ(run.output, "") << c.file;
        EXPECT_EQ(run.errorOutput, "") << c.file << ": no progress line off a terminal";
        EXPECT_TRUE(readWholeFile(folder.path / c.file).starts_with(c.start)) << c.file;
    }
    const auto standardOutput = runIn(folder, {"run", "typical.toml", "-o", "-"});
    EXPECT_EQ(standardOutput.exitStatus, 0);
    // This compares two separate runs byte for byte, so it also requires the order of the records
    // and their digits to be the same from run to run.
    EXPECT_EQ(standardOutput.output, readWholeFile(folder.path / "sweep.jsonl"));
    EXPECT_EQ(runIn(folder, {"run", "typical.toml"}).output, standardOutput.output)
        << "JSON Lines on standard output by default";
    // 3 processes and 3 x 3 x 2 x 2 cells.
    EXPECT_EQ(testing::linesOf(standardOutput.output).size(), 3u + 36u);
}

TEST(RunCommand, BadInputIsOneLineWithStatusTwoAndNothingIsWritten) {
    // Only errors in the command line end with this hint; errors in the experiment file give a
    // position instead.
    const std::string hint = "Try 'kaldervine --help' for more information.\n";
    // Positions are file:line:column, counted from 1. In "poles = [[30.0, 1.0]]" column 10 is the
    // inner bracket, where the offending root begins; in "rates = [0]" it is the value 0 itself. A
    // missing key has no place of its own, so the error points at the [plan] header, 2:1, or at
    // 1:1 when there is no plan at all.
    const struct {
        const char* file;  // the experiment file's text
        std::vector<std::string> options;
        std::string error;
    } cases[] = {
        {"[model]\npoles = [[30.0, 1.0]]\n",
         {},
         "kaldervine: bad.toml:2:10: root 1: The modulus of the root must be less than unity\n"},
        {"[model]\nar = [1, -2.5, 1.5]\n",
         {},
         "kaldervine: bad.toml:2:6: The roots are unstable!\n"},
        {"[model]\n[plan]\nrates = [0]\n",
         {},
         "kaldervine: bad.toml:3:10: rates must be whole numbers from 1 to 8\n"},
        {"[model]\n[plan]\nrates = [1]\nar_orders = [1]\n",
         {},
         "kaldervine: bad.toml:2:1: the plan has no ma_orders\n"},
        {"[model]\n", {}, "kaldervine: bad.toml:1:1: the plan has no rates\n"},
        {kSmall,
         {"--rates=1,9"},
         "kaldervine: invalid argument '1,9' for '--rates' (rates must be whole numbers from 1 to "
         "8)\n" +
             hint},
        {kSmall,
         {"--threads=0"},
         "kaldervine: invalid argument '0' for '--threads' (a whole number from 1 to 1024)\n" +
             hint},
        {kSmall,
         {"--shard=4/3"},
         "kaldervine: invalid argument '4/3' for '--shard' (K/N, with K from 1 to N)\n" + hint},
        {kSmall,
         {"--figure=sweep.png"},
         "kaldervine: invalid argument 'sweep.png' for '--figure' (NAME.pdf or NAME.svg)\n" + hint},
        {kSmall,
         {"--output=sweep.txt"},
         "kaldervine: cannot tell the format of 'sweep.txt' (name it .json, .jsonl or .csv, or "
         "give --format)\n" +
             hint},
        {kSmall,
         {"--fit=likelihood"},
         "kaldervine: unrecognized option '--fit=likelihood'\n" + hint},
        {kSmall, {"extra.toml"}, "kaldervine: unexpected argument 'extra.toml'\n" + hint},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps a file written by one case from being blamed on the
        // next.
        ScratchFolder folder;
        writeWholeFile(folder.path / "bad.toml", c.file);
        // Both outputs are requested in every case, so that there is something that could wrongly
        // be written. The case's own options come last and may repeat one of these:
        // --output=sweep.txt is the name judged although -o out.json precedes it.
        std::vector<std::string> arguments = {"run",      "bad.toml", "-o",
                                              "out.json", "--figure", "out.pdf"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto run = runIn(folder, arguments);
        EXPECT_EQ(run.exitStatus, 2) << c.error;
        EXPECT_EQ(run.errorOutput, c.error);
        EXPECT_EQ(run.output, "");
        EXPECT_FALSE(std::filesystem::exists(folder.path / "out.json")) << c.error;
        EXPECT_FALSE(std::filesystem::exists(folder.path / "out.pdf")) << c.error;
    }
    ScratchFolder folder;
    const auto missing = runIn(folder, {"run", "missing.toml"});
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(missing.errorOutput, "kaldervine: missing.toml: No such file or directory\n");
    // --model belongs to the interactive program, yet a missing file must stop it with the same
    // message and status as the run command.
    const auto model = runIn(folder, {"--model", "missing.toml"});
    EXPECT_EQ(model.exitStatus, 2);
    EXPECT_EQ(model.errorOutput, "kaldervine: missing.toml: No such file or directory\n");
    EXPECT_EQ(model.output, "") << "the interactive program does not start";
}

TEST(RunCommand, ShardsConcatenateToTheWholeRun) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "typical.toml", kSmall);
    const std::string whole = runIn(folder, {"run", "typical.toml"}).output;
    std::string shards;
    for (const char* shard : {"1/3", "2/3", "3/3"}) {
        // Only the shard's first digit goes into the name, giving part1.jsonl to part3.jsonl,
        // since the slash in "1/3" would be read as a folder.
        const std::string name = std::string("part") + shard[0] + ".jsonl";
        const auto run = runIn(folder, {"run", "typical.toml", "-o", name, "--shard", shard});
        // A failed shard ends the test here, because its file could not be relied on for the
        // concatenation.
        ASSERT_EQ(run.exitStatus, 0) << shard << run.errorOutput;
        shards += readWholeFile(folder.path / name);
    }
    // The shards need not keep the order of the whole run, so the lines are compared sorted. A
    // process record repeated in several shards would show up here as extra lines.
    EXPECT_EQ(sortedLines(shards), sortedLines(whole));
}

TEST(RunCommand, OnATerminalAProgressLineShowsTheCellsDone) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "typical.toml", kSmall);
    // On one thread the grid takes long enough for the line to be drawn while it runs, some 1 s
    // against the line's 200 ms (the uncontaminated 144 cells took 0.27 s, too close, once the
    // fits grew faster). The sanitizers' unoptimised build takes 25 to 35 s, hence the timeout.
    const auto run = runIn(folder,
                           {"run", "typical.toml", "-o", "sweep.csv", "--ar-orders=0,1,2,3,4,5,6,7",
                            "--ma-orders=0,1,2,3,4,5", "--contamination=0.3", "--threads=1"},
                           true, 180.0);
    EXPECT_EQ(run.exitStatus, 0);
    // The options replace the file's lists: 3 rates x 1 contamination x 8 AR orders x 6 MA orders
    // x 2 fits = 288 cells.
    EXPECT_NE(run.output.find(" of 288 cells, "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" s left"), std::string::npos) << run.output;
    EXPECT_TRUE(run.output.ends_with("\r\x1b[K")) << "the line is wiped at the end";
}

TEST(RunCommand, AnInterruptLeavesTheOldFileAndExitsWithStatus130) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "typical.toml", kSmall);
    // An existing result under the output's name shows whether an interrupted run touches it
    // before it is complete.
    writeWholeFile(folder.path / "sweep.json", "the old results\n");
    BinaryOptions options;
    // The orders are widened to 3 x 9 x 9 x 2 = 486 cells so that the run is still busy when the
    // signal arrives.
    options.arguments = {"run",
                         "typical.toml",
                         "-o",
                         "sweep.json",
                         "--figure=sweep.pdf",
                         "--ar-orders=0,1,2,3,4,5,6,7,8",
                         "--ma-orders=0,1,2,3,4,5,6,7,8"};
    options.workingDirectory = folder.path.string();
    // The signal waits for " cells", which comes from the progress line, and that line is drawn
    // only on a terminal. Without this setting the text would not appear.
    options.terminal = true;
    options.signalAfterOutput = SIGINT;
    options.signalWhen = " cells";
    const auto run = testing::runBinary("", options);
    // The status is 128 plus the signal's number, and SIGINT is 2.
    EXPECT_EQ(run.exitStatus, 130);
    EXPECT_EQ(readWholeFile(folder.path / "sweep.json"), "the old results\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "sweep.pdf"));
    // An intact old file is not enough: no entry whose name starts with .kv may stay behind
    // either.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".kv")) << entry.path();
    }
}

// The experiment file of the README and the manual, and its commands as they are written there.
TEST(RunCommand, TheDocumentedFileAndCommandsWorkAsWritten) {
    const std::filesystem::path project = std::filesystem::path(KALDERVINE_TEST_DATA) / "../..";
    ScratchFolder folder;
    std::filesystem::copy_file(project / "docs/typical.toml", folder.path / "typical.toml");
    // The commands run in this order in one folder, so the last one also replaces the sweep.json
    // of the first. Element 3 of each is the output's name, which labels the failures below.
    const std::vector<std::vector<std::string>> commands = {
        {"run", "typical.toml", "-o", "sweep.json"},
        {"run", "typical.toml", "-o", "sweep.csv", "--threads", "1"},
        {"run", "typical.toml", "-o", "part.jsonl", "--shard", "2/3"},
        {"run", "typical.toml", "-o", "sweep.json", "--figure", "sweep.pdf"},
    };
    for (const auto& command : commands) {
        const auto run = runIn(folder, command);
        EXPECT_EQ(run.exitStatus, 0) << command[3] << run.errorOutput;
        EXPECT_EQ(run.errorOutput, "") << command[3];
    }
    for (const char* file : {"sweep.json", "sweep.csv", "part.jsonl", "sweep.pdf"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path / file)) << file;
    }
    // The CSV lines the README shows are those of the run.
    const std::string readme = readWholeFile(project / "README.md");
    const std::string csv = readWholeFile(folder.path / "sweep.csv");
    int shown = 0;
    for (const std::string& line : testing::linesOf(readme)) {
        // By the CSV's leading columns this picks the header and the rows with rate 3,
        // contamination 0, p = 2 and q = 1.
        if (!line.starts_with("3,0,2,1,") && !line.starts_with("rate,contamination,")) continue;
        // The added newline makes the match reach the end of the CSV line, so a row cut short in
        // the README fails.
        EXPECT_NE(csv.find(line + "\n"), std::string::npos) << line;
        ++shown;
    }
    // Without this count the loop would pass on a README that shows no such lines.
    EXPECT_EQ(shown, 3);

    // runIn passes an empty input, but the interactive program needs a RETURN for the introduction
    // and then 7 and 3 to leave with status 0.
    BinaryOptions options;
    options.arguments = {"--model", "typical.toml"};
    options.workingDirectory = folder.path.string();
    const auto interactive = testing::runBinary("\n7\n3\n", options);
    EXPECT_EQ(interactive.exitStatus, 0);
    EXPECT_NE(interactive.output.find("  KALDERVINE\n"), std::string::npos);
}

}  // namespace
}  // namespace kaldervine
