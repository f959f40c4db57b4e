// Sessions cut short: the end of the typed input inside each dialogue of the typical experiment
// writes one line on standard error that names the prompt it stopped at and what was not saved,
// and the program ends with the status of that place; a window that cannot be opened still
// lets the figure's file be written before the program ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/figure_checks.h"
#include "support/scripted_session.h"
#include "support/typical_experiment.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;
using testing::ScriptedProgram;

struct Interruption {
    std::size_t typed;    // lines of the typical experiment typed before the input ends
    int status;           // 0 at the main menu, 3 inside a dialogue
    const char* prompt;   // the prompt named on standard error
    const char* unsaved;  // the models named after the answers, "" for none
};

std::string endOfInputLine(const Interruption& cut) {
    std::string line = std::string("kaldervine: the input ended at \"") + cut.prompt +
                       "\" (exit status 3); not saved: the answers typed since the last menu";
    if (*cut.unsaved != '\0') line += std::string(", ") + cut.unsaved;
    return line + "\n";
}

TEST(InterruptedSessions, EachDialogueNamesItsPromptAndWhatWasNotSaved) {
    const Interruption cuts[] = {
        {0, 3, "<RETURN>", ""},
        {2, 3, "Do you want to output in PostScript? Y/N?", ""},
        {4, 3, "Specify the height in cm, from 3 to 9.5", ""},
        {5, 0, "", ""},
        {8, 3, "What is the order of the polynomial (0 to 25)?", ""},
        {11, 3, "Specify  the modulus rho[1] (|rho| < 1)", ""},
        {17, 0, "", ""},
        {18, 3, "To Continue, Close the Graph Window and Press <RETURN>", "the specified model"},
        {19, 3, "Name the PostScript File =", "the specified model"},
        {22, 3, "Choose the sample rate, a whole number from 1 to 8", "the specified model"},
        {28, 3, "To Continue, Close the Graph Window and Press <RETURN>",
         "the specified model and the estimated model"},
        {36, 3, "Name the File for the Results =", "the specified model and the estimated model"},
        {38, 3, "Select a number and press RETURN", ""},
    };
    ScratchFolder scratch;
    const testing::ExperimentScript script = testing::typicalExperiment(scratch.path.string());
    for (const Interruption& cut : cuts) {
        const std::string where = "after " + std::to_string(cut.typed) + " lines";
        ScriptedProgram program(
            {script.lines.begin(), script.lines.begin() + static_cast<std::ptrdiff_t>(cut.typed)});
        EXPECT_EQ(program.run(), cut.status) << where;
        EXPECT_EQ(program.console.errorTranscript, cut.status == 0 ? "" : endOfInputLine(cut))
            << where;
    }
}

// The seam of the window: the first attempts to open it fail. A display that refuses a few
// connections costs nothing; one that refuses them all still lets the figure's file be
// written, with the RETURN that closes the figure read, then ends the program with status 1.
TEST(InterruptedSessions, AWindowThatCannotOpenStillLetsItsFileBeWritten) {
    ScratchFolder scratch;
    const testing::ExperimentScript script = testing::typicalExperiment(scratch.path.string());
    const std::size_t afterSpectrumFile = script.figureReturns.front() + 2;
    const std::deque<std::string> toTheSpectrumFile(
        script.lines.begin(),
        script.lines.begin() + static_cast<std::ptrdiff_t>(afterSpectrumFile));
    {
        ScriptedProgram program(toTheSpectrumFile);
        program.window.failingAttempts = 4;
        EXPECT_EQ(program.run(), 3) << "four refusals, then the window opens";
        EXPECT_EQ(program.console.transcript.find("FATAL"), std::string::npos);
        EXPECT_TRUE(fs::exists(script.files.front()));
    }
    fs::remove(script.files.front());
    ScriptedProgram program(toTheSpectrumFile);
    program.window.failingAttempts = 5;
    EXPECT_EQ(program.run(), 1);
    EXPECT_TRUE(program.console.typedLines.empty()) << "the figure's RETURN and its file name read";
    EXPECT_NE(program.console.transcript.find("    FATAL ERROR: graphics initialisation error\n"
                                              "    The program ends after this figure"),
              std::string::npos);
    EXPECT_NE(program.console.transcript.find("    The figure is not shown: press <RETURN>"),
              std::string::npos);
    EXPECT_TRUE(program.console.transcript.ends_with(
        "[BLACK][CLEAR]\n    Figure 1 written to " + script.files.front() +
        "\n    FATAL ERROR: graphics initialisation error\n"));
    EXPECT_EQ(program.console.errorTranscript,
              "kaldervine: FATAL ERROR: graphics initialisation error\n");

    // Cut at the figure's RETURN, the line on standard error names the console's prompt.
    ScriptedProgram cut({toTheSpectrumFile.begin(), toTheSpectrumFile.end() - 2});
    cut.window.failingAttempts = 5;
    EXPECT_EQ(cut.run(), 3);
    EXPECT_TRUE(cut.console.errorTranscript.starts_with(
        "kaldervine: the input ended at \"The figure is not shown: press <RETURN> to go on\""))
        << cut.console.errorTranscript;
    EXPECT_TRUE(testing::readWholeFile(script.files.front()).starts_with("%!PS"));
}

}  // namespace
}  // namespace kaldervine
