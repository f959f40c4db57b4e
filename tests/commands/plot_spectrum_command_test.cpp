// Main menu choice 4 as a user meets it: the page dialog and the notice before a model, the
// spectrum figure, and its figure file.
#include "commands/plot_spectrum_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <numbers>
#include <vector>

#include "files/figure_checks.h"
#include "records/number_notation.h"
#include "support/command_session.h"
#include "support/golden_text.h"

namespace kaldervine {
namespace {

using testing::CommandSession;
using testing::joined;

// The page dialog first here, then the notice, its RETURN and the model dialog.
TEST(SpectrumCommand, BeforeAnyModelThePageDialogComesBeforeTheNotice) {
    CommandSession p(joined({testing::pageLines(false), {""}, testing::ar2Lines(), {""}}));
    EXPECT_EQ(testing::runSpectrumCommand(p), -1);
    EXPECT_TRUE(p.console.typedLines.empty());
    const std::string& t = p.console.transcript;
    EXPECT_TRUE(testing::matchesGolden("commands/arma_spectrum_before_model.txt", t));
    EXPECT_EQ(t.find("[BEEP][CLEAR]\n\n     SPECIFY THE PAGE PARAMETERS"), 0u) << t;
    EXPECT_LT(t.find("    PLOT THE SPECTRUM\n"), t.find("    SPECIFY AN AUTOREGRESSIVE MODEL"));
    EXPECT_TRUE(p.state.specifiedModel.spectrumHeld);
}

// White noise of unit variance: every ordinate 1 / (2 pi). An empty name writes no file and
// takes no figure number, but the spectrum is held all the same.
TEST(SpectrumCommand, WhiteNoiseIsFlatAndAnEmptyNameWritesNoFile) {
    CommandSession p({"", ""});
    p.prepare(true, testing::whiteNoiseLines());
    EXPECT_EQ(testing::runSpectrumCommand(p), -1);
    EXPECT_TRUE(p.console.transcript.ends_with("[CLEAR]\n    Name the PostScript File = "));
    EXPECT_EQ(p.state.figureNumber, 1);
    EXPECT_TRUE(p.state.specifiedModel.spectrumHeld);
    const double flat = 1.0 / (2.0 * std::numbers::pi);
    EXPECT_NEAR(p.state.plotScale.yMax, flat, 1e-15);
    for (int i = 0; i <= 256; ++i) EXPECT_NEAR(p.state.spectrumOrdinates[i], flat, 1e-15) << i;
    EXPECT_NEAR(p.state.plotScale.yTop, 1.2 * flat, 1e-15);
}

// A contamination raises the curve; only the file shows its level as a line.
TEST(SpectrumCommand, TheFileOfAContaminatedModelShowsTheNoiseLevel) {
    testing::ScratchFolder folder;
    const std::string name = (folder.path / "spectrum.ps").string();
    CommandSession p({"", name});
    p.prepare(true, testing::ar2Lines());
    p.state.specifiedModel.contaminated = true;
    p.state.specifiedModel.noiseVariance = 2.0;
    EXPECT_EQ(testing::runSpectrumCommand(p), -1);
    const std::string text = testing::readWholeFile(name);
    EXPECT_TRUE(
        text.ends_with("%% Figure 1. The parametric spectrum of a model specified by the user\n"));
    const double level = 2.0 / (2.0 * std::numbers::pi);
    for (int i = 0; i <= 256; ++i) EXPECT_GT(p.state.spectrumOrdinates[i], level) << i;
    const double y = 170.0 / p.state.plotScale.yTop * level;  // the 6 cm frame: H = 170 points
    EXPECT_NE(text.find("newpath\n  0  " + fixedText(y, 5, 2) + "  moveto\n256  " +
                        fixedText(y, 5, 2) + "  lineto\nstroke\n"),
              std::string::npos);
    EXPECT_EQ(p.state.figureNumber, 2);
    testing::expectFigureRenders(text, false, "contaminated spectrum");
}

// The name typed at the prompt chooses the form: ".svg", ".png" and ".pdf" (any case) are
// drawn through Cairo, and a PDF with the TeX form has its wrapper and EPS beside it; each
// takes the figure number as a PostScript file does.
TEST(SpectrumCommand, TheNameChoosesTheFormOfTheFile) {
    const struct {
        const char* name;
        bool tex;
        const char* start;
        std::vector<const char*> beside;
    } cases[] = {
        {"spectrum.svg", false, "<?xml", {}},
        {"spectrum.PNG", false, "\x89PNG", {}},
        {"spectrum.pdf", false, "%PDF-", {}},
        {"spectrum.pdf", true, "%PDF-", {"spectrum.tex", "spectrum.eps"}},
        {"spectrum.eps", true, "\\par\\medskip\\vbox{%", {}},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder folder;
        const std::string name = (folder.path / c.name).string();
        CommandSession p({"", name});
        p.prepare(true, testing::ar2Lines());
        p.state.texWanted = c.tex;
        EXPECT_EQ(testing::runSpectrumCommand(p), -1) << c.name;
        EXPECT_EQ(testing::readWholeFile(name).rfind(c.start, 0), 0u) << c.name;
        EXPECT_EQ(p.state.figureNumber, 2) << c.name;
        for (const char* companion : c.beside) {
            EXPECT_TRUE(std::filesystem::exists(folder.path / companion)) << companion;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                                std::filesystem::directory_iterator()),
                  static_cast<long>(1 + c.beside.size()))
            << c.name;
    }
}

// A PDF in the TeX form whose first name cannot be written: the wrapper and the EPS follow
// the name that was, and the wrapper places the files under their new names.
TEST(SpectrumCommand, TheFilesBesideAPdfFollowItsSecondName) {
    testing::ScratchFolder folder;
    const std::string first = (folder.path / "missing" / "one.pdf").string();
    const std::string second = (folder.path / "two.pdf").string();
    CommandSession p({"", first, second});
    p.prepare(true, testing::ar2Lines());
    p.state.texWanted = true;
    EXPECT_EQ(testing::runSpectrumCommand(p), -1);
    for (const char* name : {"two.pdf", "two.tex", "two.eps"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.path / name)) << name;
    }
    const std::string wrapper = testing::readWholeFile(folder.path / "two.tex");
    EXPECT_NE(wrapper.find("\\pdfximage{" + second + "}"), std::string::npos) << wrapper;
    EXPECT_NE(wrapper.find("psfile=" + (folder.path / "two.eps").string() + "}"), std::string::npos)
        << wrapper;
    EXPECT_EQ(wrapper.find("one.pdf"), std::string::npos) << wrapper;
    EXPECT_EQ(wrapper.find("one.eps"), std::string::npos) << wrapper;
}

}  // namespace
}  // namespace kaldervine
