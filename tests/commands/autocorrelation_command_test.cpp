// Main menu choice 3 as a user meets it: the model and page dialogs it runs first, the number
// of lags, the bars, the continuous function on request and its figure file.
#include "commands/autocorrelation_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "files/figure_checks.h"
#include "screen/raster_probe.h"
#include "support/command_session.h"
#include "support/golden_text.h"

namespace kaldervine {
namespace {

using testing::CommandSession;
using testing::joined;

// The model dialog comes first here, each dialog announced by its beep.
TEST(AutocorrelationCommand, BeforeAnyModelTheModelDialogComesBeforeThePageDialog) {
    CommandSession p(joined({testing::ar2Lines(), testing::pageLines(false), {"10", "", "n"}}));
    EXPECT_EQ(testing::runAutocorrelationCommand(p), -1);
    EXPECT_TRUE(p.console.typedLines.empty());
    const std::string& t = p.console.transcript;
    EXPECT_TRUE(testing::matchesGolden("commands/autocorrelation_before_model.txt", t));
    EXPECT_EQ(t.find("[BEEP][CLEAR]\n\n    SPECIFY AN AUTOREGRESSIVE MODEL"), 0u) << t;
    EXPECT_LT(t.find("[BEEP][CLEAR]\n\n     SPECIFY THE PAGE PARAMETERS"),
              t.find("    THEORETICAL AUTOCORRELATION FUNCTION"));
    EXPECT_TRUE(p.state.specifiedModel.spectrumHeld);
}

TEST(AutocorrelationCommand, TenToFiftyLagsAreAccepted) {
    const struct {
        const char* typed;
        const char* refusal;
        std::int16_t n;
    } cases[] = {
        {"9", "[BEEP]    This integer is less than 10! (Try again).\n", 10},
        {"51", "[BEEP]    This integer exceeds 50! (Try again).\n", 50},
    };
    for (const auto& c : cases) {
        CommandSession p({c.typed, std::to_string(c.n), "", "n"});
        p.prepare(false, testing::ar2Lines());
        EXPECT_EQ(testing::runAutocorrelationCommand(p), -1) << c.typed;
        EXPECT_NE(p.console.transcript.find(
                      "    How many autocorrelations do you wish to plot (10 to 50)?\n" +
                      std::string(c.refusal)),
                  std::string::npos)
            << p.console.transcript;
        const ArmaModel& m = p.state.specifiedModel;
        EXPECT_EQ(m.autocorrelations[0], 1.0);
        EXPECT_NEAR(m.autocorrelations[c.n], m.gamma[c.n] / m.gamma[0], 1e-15) << c.n;
    }
}

// The bars figure is never written to a file: a no ends the command with PostScript on.
TEST(AutocorrelationCommand, NoToTheContinuousFunctionAsksForNoFile) {
    CommandSession p({"10", "", "n"});
    p.prepare(true, testing::ar2Lines());
    EXPECT_EQ(testing::runAutocorrelationCommand(p), -1);
    EXPECT_TRUE(p.console.typedLines.empty());
    EXPECT_EQ(p.console.transcript.find("Name the PostScript File"), std::string::npos);
    EXPECT_TRUE(p.console.transcript.ends_with(
        "    Do you wish to plot the continuous autocorrelation function Y/N?\n"));
    EXPECT_EQ(p.state.figureNumber, 1);
}

TEST(AutocorrelationCommand, TheContinuousFigureIsWrittenUnlessTheNameIsEmpty) {
    testing::ScratchFolder folder;
    const std::string name = (folder.path / "continuous.ps").string();
    const struct {
        std::string typed;
        std::int16_t nextFigure;
    } cases[] = {{"", 1}, {name, 2}};
    for (const auto& c : cases) {
        CommandSession p({"12", "", "y", "", c.typed});
        p.prepare(true, testing::ar2Lines());
        EXPECT_EQ(testing::runAutocorrelationCommand(p), -1);
        const std::string written = c.typed.empty() ? "" : "    Figure 1 written to " + name + "\n";
        EXPECT_TRUE((p.console.transcript + p.console.pendingNotice)
                        .ends_with("    This may take time. Please be patient.\n"
                                   "    The figure is shown in the graphics window: press <RETURN> "
                                   "here to continue\n"
                                   "[CLEAR]\n[CLEAR]\n"
                                   "    Name the PostScript File = " +
                                   written))
            << (p.console.transcript + p.console.pendingNotice);
        EXPECT_EQ(p.state.figureNumber, c.nextFigure);
        EXPECT_EQ(std::filesystem::exists(name), c.nextFigure == 2);
    }
    const std::string text = testing::readWholeFile(name);
    EXPECT_TRUE(text.ends_with(
        "%% Figure 1. A continuous autocovariance function and its sampled ordinates\n"));
    testing::expectFigureRenders(text, false, "continuous autocorrelation");
}

// Inside the frame, away from the ticks, the bars are the only ink of the first figure: none
// for white noise, whose autocorrelations at lags 1..n are 0.
TEST(AutocorrelationCommand, WhiteNoiseBarsHaveNoHeight) {
    const struct {
        const char* what;
        std::deque<std::string> model;
        bool bars;
    } cases[] = {{"white noise", testing::whiteNoiseLines(), false},
                 {"AR(2)", testing::ar2Lines(), true}};
    for (const auto& c : cases) {
        CommandSession p({"20"});
        p.prepare(false, c.model);
        EXPECT_EQ(testing::runAutocorrelationCommand(p), 3)
            << c.what;  // the first figure waits for its RETURN
        const PageLayout f = p.state.screenFrame;
        const testing::PixelBox inside{f.x1 + 7, f.y1 + 1, f.x2, f.y2 - 6};
        EXPECT_EQ(testing::strayInk(p.window, inside, {}) > 0, c.bars) << c.what;
        EXPECT_EQ(p.state.specifiedModel.autocorrelations[1] == 0.0, !c.bars) << c.what;
    }
}

// AR(1) 0.999 with 50 autocorrelations: a peak too sharp for the trapezoid on the 257
// ordinates (it drew 0.989 at lag 50.8, where the function is 0.9504, mpmath.quad of the
// spectrum times the cosine at 30 digits), whose range then left the exact bars 9684 points
// below the frame. With the exact curve and a range down to the bars' base at 0, every mark
// of the file lies inside its declared box.
TEST(AutocorrelationCommand, SharpPeakCurveIsExactAndStaysInItsBox) {
    testing::ScratchFolder folder;
    const std::string name = (folder.path / "sharp.ps").string();
    CommandSession p({"50", "", "y", "", name});
    p.prepare(true, {"y", "n", "n", "1", "1", "-0.999", "n", ""});
    EXPECT_EQ(testing::runAutocorrelationCommand(p), -1);
    const std::string text = testing::readWholeFile(name);
    EXPECT_TRUE(testing::inkInsideBoundingBox(text));
    const ArmaModel& m = p.state.specifiedModel;
    EXPECT_NEAR(m.autocorrelations[50], std::pow(0.999, 50), 1e-12);
}

}  // namespace
}  // namespace kaldervine
