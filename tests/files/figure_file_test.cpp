// The figure-file procedure as a user meets it: the prompt, a declined file, the numbering of
// ordinary figures across commands, and files that cannot be written.
#include "files/figure_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/figure_checks.h"
#include "files/figure_frame.h"
#include "files/pole_zero_figure.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::ScratchFolder;
using testing::ScriptedProgram;

// Plays the figure-file dialogue with scripted answers and checks what the user sees, what reaches
// the disk and how the figure number moves. Each ScriptedProgram holds the answers to be typed,
// prepareFrame sets up its state, and runDialogue runs the writers on that state. A writer calls
// beginFigureFile, fills file.text in the order header, body, closing, and ends with
// finishFigureFile. The number lives in the program state, so it carries over from one figure to
// the next within a test.
constexpr const char* kPrompt = "    Name the PostScript File = ";

// An ordinary figure (frame and caption only) through the whole procedure.
bool writeOrdinaryFigure(ProgramState& state) {
    FigureFile file;
    // A declined name ends the procedure here, before any text is composed.
    if (!beginFigureFile(state.console, state.figureNumber, file)) return false;
    writeFigureHeader(file.text, state.postscriptFrame, state.texWanted);
    // The caption takes its number from the FigureFile that beginFigureFile filled in, not from
    // the state.
    writeFigureClosing(file.text, state.postscriptFrame, kSpectrumCaption, state.texWanted,
                       file.figureNumber);
    return finishFigureFile(state.console, state.figureNumber, file);
}

bool writePoleZeroFigure(ProgramState& state) {
    FigureFile file;
    if (!beginFigureFile(state.console, state.figureNumber, file)) return false;
    writePoleZeroHeader(file.text, state.texWanted, false);
    writePoleZeroFigureBody(file.text, state.specifiedModel, nullptr, state.texWanted);
    // Unlike the ordinary closing, this one is given no figure number, so the file cannot carry
    // one.
    writePoleZeroClosing(file.text, state.texWanted);
    return finishFigureFile(state.console, state.figureNumber, file);
}

void prepareFrame(ProgramState& state) {
    state.postscriptWanted = true;
    state.postscriptFrame = testing::postscriptFrameForHeight(6.0);
}

std::string lastLine(const std::filesystem::path& path) {
    // The file must have at least one line, because back() on an empty list is undefined.
    return testing::linesOf(testing::readWholeFile(path)).back();
}

TEST(FigureFile, OnlyWrittenOrdinaryFiguresTakeANumber) {
    ScratchFolder folder;
    auto name = [&](const char* leaf) { return (folder.path / leaf).string(); };
    // One answer for each of the five figures below; the empty fourth one declines.
    ScriptedProgram p({name("one.ps"), name("two.ps"), name("poles.ps"), "", name("three.ps")});
    prepareFrame(p.state);
    int status = p.runDialogue([](ProgramState& s) {
        EXPECT_TRUE(writeOrdinaryFigure(s));
        EXPECT_TRUE(writeOrdinaryFigure(s));
        EXPECT_TRUE(writePoleZeroFigure(s));
        EXPECT_FALSE(writeOrdinaryFigure(s));  // declined: an empty name
        EXPECT_TRUE(writeOrdinaryFigure(s));
    });
    EXPECT_EQ(status, -1);
    // Each written file is reported on the next screen, in the order written.
    auto written = [&](const std::string& what, const char* leaf) {
        return "    " + what + " written to " + name(leaf) + "\n";
    };
    // Five prompts with nothing between them: neither a written nor a declined file adds to the
    // transcript. The reports are found in pendingNotice.
    EXPECT_EQ(p.console.transcript, std::string(kPrompt) + kPrompt + kPrompt + kPrompt + kPrompt);
    EXPECT_EQ(p.console.pendingNotice,
              written("Figure 1", "one.ps") + written("Figure 2", "two.ps") +
                  written("Pole-zero figure", "poles.ps") + written("Figure 3", "three.ps"));
    EXPECT_EQ(lastLine(name("one.ps")), "%% Figure 1. " + std::string(kSpectrumCaption));
    EXPECT_EQ(lastLine(name("two.ps")), "%% Figure 2. " + std::string(kSpectrumCaption));
    // The pole-zero file ends without a "Figure" line, and three.ps still gets number 3 although
    // it is the fifth attempt.
    EXPECT_EQ(lastLine(name("poles.ps")), "%%EOF");
    EXPECT_EQ(lastLine(name("three.ps")), "%% Figure 3. " + std::string(kSpectrumCaption));
    // The number is that of the next figure: three ordinary figures were written, numbered from 1.
    EXPECT_EQ(p.state.figureNumber, 4);
    // Four files for four written figures, so the declined one left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              4);
}

TEST(FigureFile, TheTexFormIsNumberedInTheSameSequence) {
    ScratchFolder folder;
    std::string plain = (folder.path / "plain.ps").string();
    std::string tex = (folder.path / "figure.tex").string();
    ScriptedProgram p({plain, tex});
    prepareFrame(p.state);
    p.runDialogue([](ProgramState& s) {
        writeOrdinaryFigure(s);
        // Switched between two figures of one dialogue, so both forms draw on the same counter.
        s.texWanted = true;
        writeOrdinaryFigure(s);
    });
    std::string text = testing::readWholeFile(tex);
    // The plain file took number 1, so the TeX file must show 2.
    EXPECT_NE(text.find("{\\noindent{\\bf Figure 2.} \n"), std::string::npos);
    testing::expectPlainTexReads(text, "figure.tex");
}

TEST(FigureFile, AFileThatCannotBeWrittenIsToldAndTakesNoNumber) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path / "a folder");
    // The first two names cannot be opened as files. /dev/full can be opened, but on Linux every
    // write to it fails, so it covers an error that shows only when the text is written.
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {
        {(folder.path / "missing" / "figure.ps").string(), "No such file or directory"},
        {(folder.path / "a folder").string(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        // The failure brings a second prompt, and the empty answer declines it, which ends the
        // writer with false.
        ScriptedProgram p({c.name, ""});
        prepareFrame(p.state);
        // A start other than 1 shows that the number is kept, not merely set back to the first.
        p.state.figureNumber = 5;
        // Starts as true so that the check below fails if the writer never runs.
        bool written = true;
        int status = p.runDialogue([&](ProgramState& s) { written = writeOrdinaryFigure(s); });
        EXPECT_EQ(status, -1) << c.name;
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(p.console.transcript, std::string(kPrompt) + "[BEEP]\n    The file " + c.name +
                                            " could not be written: " + c.reason + "\n\n" +
                                            kPrompt);
        EXPECT_EQ(p.state.figureNumber, 5) << c.name;
    }
    // Nothing left behind: no partial file, no temporary file, only the folder made above.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "missing"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path / "a folder"));
    // The one entry is "a folder" itself; a leftover temporary file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1);
}

// The figure is not lost with the name: each name that fails is told and another asked for,
// and the first that can be written takes the figure and its number.
TEST(FigureFile, AnotherNameMayBeTypedAfterAFailure) {
    ScratchFolder folder;
    const std::string missing = (folder.path / "missing" / "figure.ps").string();
    const std::string good = (folder.path / "figure.ps").string();
    // Two names that fail in different ways, then one that works, all within a single call of the
    // writer.
    ScriptedProgram p({missing, "/dev/full", good});
    prepareFrame(p.state);
    p.state.figureNumber = 5;
    int status = p.runDialogue([](ProgramState& s) { EXPECT_TRUE(writeOrdinaryFigure(s)); });
    EXPECT_EQ(status, -1);
    const std::string failed = "[BEEP]\n    The file ";
    // The failures are in the transcript and the success is in pendingNotice, so the two are
    // joined to compare the whole exchange in order.
    EXPECT_EQ((p.console.transcript + p.console.pendingNotice),
              std::string(kPrompt) + failed + missing +
                  " could not be written: No such file or directory\n\n" + kPrompt + failed +
                  "/dev/full could not be written: No space left on device\n\n" + kPrompt +
                  "    Figure 5 written to " + good + "\n");
    EXPECT_EQ(lastLine(good), "%% Figure 5. " + std::string(kSpectrumCaption));
    // The two failed names used up no number: the figure is 5 and the next will be 6.
    EXPECT_EQ(p.state.figureNumber, 6);
}

// The line after a written file gives the full path, for a name typed relative to the folder.
TEST(FigureFile, TheWrittenLineGivesTheFullPath) {
    ScratchFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is changed only for the dialogue.
    std::filesystem::current_path(folder.path);
    ScriptedProgram p({"./spectrum.ps"});
    prepareFrame(p.state);
    p.runDialogue([](ProgramState& s) { writeOrdinaryFigure(s); });
    // Restored before the check and before ScratchFolder removes the folder, so later tests do not
    // start in a deleted one.
    std::filesystem::current_path(before);
    // The expected path has no "./", so the typed name must be both completed and tidied.
    EXPECT_TRUE(
        (p.console.transcript + p.console.pendingNotice)
            .ends_with("    Figure 1 written to " + (folder.path / "spectrum.ps").string() + "\n"))
        << (p.console.transcript + p.console.pendingNotice);
}

TEST(FigureFile, TheNameIsUsedAsTypedAndAnOldFileIsReplaced) {
    ScratchFolder folder;
    // The leading space and the missing extension show that the name is neither trimmed nor
    // completed.
    std::filesystem::path path = folder.path / " odd name";
    testing::writeWholeFile(path, "an older and much longer text that must disappear entirely\n");
    ScriptedProgram p({path.string()});
    prepareFrame(p.state);
    p.runDialogue([](ProgramState& s) { writeOrdinaryFigure(s); });
    std::string text = testing::readWholeFile(path);
    // With position 0, rfind can match only at the very start, so this also fails if the new text
    // was appended to the old.
    EXPECT_EQ(text.rfind("%!PS-Adobe-2.0 EPSF-2.0\n", 0), 0u);
    EXPECT_EQ(text.find("older"), std::string::npos);
    // No second file may appear under the name with ".ps" added.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".ps"));
}

}  // namespace
}  // namespace kaldervine
