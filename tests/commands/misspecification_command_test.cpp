// Main menu choice 6 as a user meets it: the notice and dialogs before a model, the spectrum
// figure shown only when the process's spectrum is not held, the submenu, the sampling dialog
// run ahead of the plots that need an estimate, and the spectrum comparison.
#include "commands/misspecification_command.h"

#include <gtest/gtest.h>

#include <numbers>

#include "files/figure_checks.h"
#include "screen/raster_probe.h"
#include "screen/screen_colours.h"
#include "support/command_session.h"
#include "support/golden_text.h"

namespace kaldervine {
namespace {

using testing::CommandSession;
using testing::joined;

int inkOf(const RasterWindow& window, int colour) {
    int count = 0;
    for (std::uint8_t pixel : window.pixels) count += pixel == colour ? 1 : 0;
    return count;
}

::testing::AssertionResult captionAt(const CommandSession& p, std::string_view line, int row) {
    const int x = maxX(p.window) / 2 - textWidth(p.window, line) / 2;
    return testing::textAt(p.window, line, x, p.state.screenFrame.y2 + row);
}

// The first height after `opening` in a figure file, e.g. the y of "256.00 y moveto".
double heightAfter(const std::string& text, const std::string& opening, const std::string& start) {
    std::size_t at = text.find(opening);
    if (at == std::string::npos) return -1.0;
    at = text.find(start, at);
    return at == std::string::npos ? -1.0 : std::stod(text.substr(at + start.size()));
}

// A beep and the notice, the model dialog, then a beep and the page dialog, the spectrum of
// the process and the explanation.
TEST(MisspecificationCommand, BeforeAnyModelTheNoticeAndTheModelComeBeforeThePage) {
    CommandSession p(joined({{""}, testing::ar2Lines(), testing::pageLines(false), {"", "", "5"}}));
    EXPECT_EQ(testing::runMisspecificationCommand(p), -1);
    EXPECT_TRUE(p.console.typedLines.empty());
    const std::string& t = p.console.transcript;
    EXPECT_TRUE(testing::matchesGolden("commands/misspecification_before_model.txt", t));
    EXPECT_EQ(t.find("[BEEP][CLEAR]\n\n    SPECIFY AN ARMA MODEL FOR THE UNDERLYING PROCESS"), 0u);
    EXPECT_LT(t.find("    SPECIFY AN AUTOREGRESSIVE MODEL"),
              t.find("[BEEP][CLEAR]\n\n     SPECIFY THE PAGE PARAMETERS"));
    EXPECT_TRUE(p.state.specifiedModel.spectrumHeld);
}

// Choice 6 again skips the spectrum figure while the process's spectrum is held; entry 2
// leaves the estimate's spectrum in the shared vector, so the figure comes back. Entry 2
// before entry 1 runs the sampling dialog first.
TEST(MisspecificationCommand, TheSpectrumFigureComesAgainOnlyWhenTheSpectrumIsNoLongerHeld) {
    const struct {
        const char* what;
        std::deque<std::string> entries;
        bool figureAgain;
    } cases[] = {
        {"straight back", {"5"}, false},
        {"after entry 2", {"2", "3", "2", "1", "n", "", "10", "", "5"}, true},
    };
    for (const auto& c : cases) {
        CommandSession p(joined({{"", ""}, c.entries}));
        p.prepare(false, testing::ar2Lines());
        EXPECT_EQ(testing::runMisspecificationCommand(p), -1) << c.what;
        EXPECT_TRUE(p.console.typedLines.empty()) << c.what;
        if (c.entries.size() > 1) {
            const std::string& t = p.console.transcript;
            EXPECT_LT(t.find("  SPECIFY THE SAMPLING RATE"),
                      t.find("    PLOT THE AUTOCORRELATION FUNCTION"));
            EXPECT_TRUE(p.state.estimatedModel.spectrumHeld);
        }
        EXPECT_EQ(p.state.specifiedModel.spectrumHeld, !c.figureAgain) << c.what;

        p.console.transcript.clear();
        if (c.figureAgain) p.type({""});
        p.type({"", "5"});
        EXPECT_EQ(testing::runMisspecificationCommand(p), -1) << c.what;
        EXPECT_TRUE(p.console.typedLines.empty()) << c.what;
        const std::string explanation =
            "[CLEAR]\n\n\n\n    DETERMINE THE MISSPECIFIED PARAMETERS\n";
        // After the figure's line on the console and its clear.
        const std::string figureShown =
            "    The figure is shown in the graphics window: press <RETURN> here to continue\n"
            "[CLEAR]\n";
        EXPECT_EQ(p.console.transcript.find(explanation),
                  c.figureAgain ? 8u + figureShown.size() - 8u : 0u)
            << c.what;
    }
}

// Entry 3 before entry 1: the sampling dialog, then the estimate in red beside the process.
// The band line stands at the band's end, rnd(256 / 3) = 85 columns in at rate 3; at rate 1
// the band fills the axis and there is none.
TEST(MisspecificationCommand, TheSpectrumComparisonHasItsBandLineAboveRateOne) {
    const struct {
        const char* rate;
        bool bandLine;
    } cases[] = {{"1", false}, {"3", true}};
    for (const auto& c : cases) {
        CommandSession p({c.rate, "2", "0", "n", ""});
        p.prepare(false, testing::ar2Lines());
        EXPECT_EQ(testing::runMisspecifiedSpectrum(p), 3) << c.rate;  // the figure waits
        EXPECT_TRUE(p.state.estimatedModel.estimateMade);
        EXPECT_NE(p.console.transcript.find("  SPECIFY THE SAMPLING RATE"), std::string::npos);
        // At rate 1 the fit is the process itself, and its yellow curve hides the cyan one.
        EXPECT_EQ(inkOf(p.window, kScreenEstimateColour) > 0, c.bandLine) << c.rate;
        EXPECT_TRUE(captionAt(p, "The parametric spectrum of an estimated ", 60));
        EXPECT_TRUE(captionAt(p, "model (cyan line) and of the underlying process", 75));
        const PageLayout& f = p.state.screenFrame;
        int yellow = 0;
        for (int y = f.y1 + 1; y < f.y2; ++y) yellow += getPixel(p.window, f.x1 + 85, y) == kYellow;
        EXPECT_EQ(yellow == f.y2 - f.y1 - 1, c.bandLine) << c.rate;
    }
}

// The comparison scales the forcing variances to unit process variance only while it draws:
// the estimate keeps its fitted forcing variance, the process gets its unit one back.
TEST(MisspecificationCommand, TheSpectrumComparisonGivesTheEstimateItsFittedVarianceBack) {
    const std::deque<std::string> sampling = {"3", "2", "1", "n", ""};
    CommandSession fitted(sampling);
    fitted.prepare(false, testing::ar2Lines());
    ASSERT_EQ(testing::runSamplingDialog(fitted), -1);
    const double fittedVariance = fitted.state.estimatedModel.varEpsilon;
    ASSERT_NE(fittedVariance, 1.0);

    CommandSession p(joined({sampling, {""}}));
    p.prepare(false, testing::ar2Lines());
    EXPECT_EQ(testing::runMisspecifiedSpectrum(p), -1);
    EXPECT_TRUE(p.console.typedLines.empty());
    EXPECT_EQ(p.state.estimatedModel.varEpsilon, fittedVariance);
    EXPECT_EQ(p.state.specifiedModel.varEpsilon, 1.0);
}

// The three-part caption of 143 characters breaks after "and of the". The contamination is
// scaled to unit variance with the process: at frequency 0 the file's process curve stands
// above the noise line by 2 pi r S(0) / noiseVariance, S the process's density of unit
// forcing variance at rate r = 3.
TEST(MisspecificationCommand, AContaminatedProcessHasItsNoiseLevelAndTheLongCaption) {
    testing::ScratchFolder folder;
    const std::string name = (folder.path / "misspecified.ps").string();
    CommandSession p({"3", "2", "1", "y", "0.5", ""});
    p.prepare(true, testing::ar2Lines());
    EXPECT_EQ(testing::runMisspecifiedSpectrum(p), 3);
    EXPECT_TRUE(
        captionAt(p, "The parametric spectrum of an estimated model (cyan line) and of the ", 60));
    EXPECT_TRUE(captionAt(
        p, "underlying process supported on the spectrum of a white-noise contamination", 75));

    const double noiseVariance = p.state.sampling.contaminationVariance;
    p.type({"", name});
    EXPECT_EQ(testing::runMisspecifiedSpectrum(p), -1);
    EXPECT_EQ(p.state.sampling.contaminationVariance, noiseVariance);
    EXPECT_FALSE(p.state.specifiedModel.contaminated);
    EXPECT_EQ(p.state.specifiedModel.varEpsilon, 1.0);
    const std::string text = testing::readWholeFile(name);
    testing::expectFigureRenders(text, false, "contaminated misspecified spectrum");
    const double noise = heightAfter(text, " [ 4 2 ] 0 setdash ", "0.00 ");
    const double processAtZero = heightAfter(text, "/abscissa  85 def", " moveto\n");
    const RealVector& alpha = p.state.specifiedModel.alpha;
    const double gain = alpha[0] + alpha[1] + alpha[2];
    const double density = 1.0 / (2.0 * std::numbers::pi * gain * gain);
    EXPECT_NEAR(processAtZero / noise - 1.0, 2.0 * std::numbers::pi * 3.0 * density / noiseVariance,
                0.05 * processAtZero / noise)
        << "noise " << noise << ", process at 0 " << processAtZero;
    EXPECT_TRUE(
        text.ends_with("%% Figure 1. The parametric spectrum of an estimated model (dashed "
                       "line) and of the underlying process supported on the spectrum of "
                       "a white-noise contamination\n"));
}

// An estimate (1 + alpha1 z) y = mu0 e, as if the sampling dialog had fitted it.
void setAr1Estimate(ArmaModel& e, double alpha1, double mu0) {
    e.estimateMade = true;
    e.parametersSet = true;
    e.arOrder = 1;
    e.alpha[0] = 1.0;
    e.alpha[1] = alpha1;
    e.mu[0] = mu0;
}

// One rule for every figure of a non-stationary estimate: entries 2 and 3 say so in one line
// and open no window; entry 4 still draws its roots, the pole beyond the circle at the edge of
// the estimate's diagram. The forcing variances are left as they were.
TEST(MisspecificationCommand, ANonStationaryEstimateHasNoCurvesButStillItsRoots) {
    const struct {
        const char* what;
        double alpha1;  // the pole of 1 + alpha1 z lies at -alpha1
        bool beyondReach;
    } estimates[] = {{"pole at 2", -2.0, true}, {"pole on the circle at 1", -1.0, false}};
    const std::string refusal =
        "[BEEP]\n"
        "    The estimated model is not stationary: it has no "
        "autocovariances.\n\n"
        "    Press <RETURN> to continue\n";
    for (const auto& c : estimates) {
        for (int entry : {2, 3, 4}) {
            // Entry 2 asks its question first, so that answer files read the same lines.
            CommandSession p(entry == 2 ? std::deque<std::string>{"20", ""}
                                        : std::deque<std::string>{""});
            p.prepare(false, testing::ar2Lines());
            ArmaModel& e = p.state.estimatedModel;
            setAr1Estimate(e, c.alpha1, 1.0);
            const int status = entry == 2   ? testing::runMisspecifiedAutocorrelation(p)
                               : entry == 3 ? testing::runMisspecifiedSpectrum(p)
                                            : testing::runPoleZeroCommand(p);
            EXPECT_TRUE(p.console.typedLines.empty()) << c.what << ", entry " << entry;
            EXPECT_EQ(e.varEpsilon, 1.0);
            EXPECT_EQ(p.state.specifiedModel.varEpsilon, 1.0);
            if (entry != 4) {
                EXPECT_EQ(status, -1) << c.what << ", entry " << entry;
                const std::string& t = p.console.transcript;
                ASSERT_GE(t.size(), refusal.size());
                EXPECT_EQ(t.substr(t.size() - refusal.size()), refusal)
                    << c.what << ", entry " << entry;
                EXPECT_EQ(t.find("How many autocorrelations") != std::string::npos, entry == 2);
                EXPECT_FALSE(p.window.open);
                EXPECT_EQ(inkOf(p.window, kScreenEstimateColour), 0);
                continue;
            }
            EXPECT_EQ(status, -1) << c.what;  // the figure has had its RETURN
            ASSERT_TRUE(e.rootsReady);
            EXPECT_NEAR(e.poles[1].re, -c.alpha1, 1e-12) << c.what;
            // The arrowhead's barbs, 77 pixels right of the estimate's centre and 4 off the axis.
            const PageLayout& f = p.state.screenFrame;
            const int barbs = f.centreX + 120 + 77;
            EXPECT_EQ(testing::isInk(p.window, barbs, f.centreY - 4), c.beyondReach) << c.what;
            EXPECT_EQ(testing::isInk(p.window, barbs, f.centreY + 4), c.beyondReach) << c.what;
        }
    }
}

// A stationary estimate whose moving-average operator vanishes has no variance to scale by:
// the comparison is not drawn, and the user is told why.
TEST(MisspecificationCommand, AnEstimateWithoutVarianceIsNotCompared) {
    CommandSession p({""});
    p.prepare(false, testing::ar2Lines());
    ArmaModel& e = p.state.estimatedModel;
    setAr1Estimate(e, -0.5, 0.0);
    EXPECT_EQ(testing::runMisspecifiedSpectrum(p), -1);
    EXPECT_EQ(p.console.transcript,
              "[BEEP]\n"
              "    The estimated model has no positive variance by which its\n"
              "    spectrum could be compared with that of the process.\n\n"
              "    Press <RETURN> to continue\n");
    EXPECT_FALSE(p.window.open);
    EXPECT_EQ(e.varEpsilon, 1.0);
    EXPECT_EQ(p.state.specifiedModel.varEpsilon, 1.0);
}

// A fit that cannot be made (a double unit root, set directly past the model dialog's checks,
// leaves no finite spectrum to sample) leaves no estimate, and the plots go back to the
// submenu.
// A plot without an estimate: the sampling dialog first, saying why; a fit that fails sends
// the user back to the submenu.
TEST(MisspecificationCommand, APlotWithoutAnEstimateGoesBackToTheSubmenu) {
    for (int entry : {2, 3}) {
        CommandSession p({"1", "2", "0", "n", ""});
        p.prepare(false, testing::ar2Lines());
        p.state.specifiedModel.alpha[1] = -2.0;
        p.state.specifiedModel.alpha[2] = 1.0;
        p.state.specifiedModel.spectrumHeld = true;
        const int status = entry == 2 ? testing::runMisspecifiedAutocorrelation(p)
                                      : testing::runMisspecifiedSpectrum(p);
        EXPECT_EQ(status, -1) << entry;
        EXPECT_TRUE(p.console.typedLines.empty()) << entry;
        EXPECT_NE(p.console.transcript.find("    An ARMA(2, 0) model cannot be fitted"),
                  std::string::npos);
        EXPECT_FALSE(p.state.estimatedModel.estimateMade);
        EXPECT_FALSE(p.window.open);
        EXPECT_EQ(inkOf(p.window, kScreenEstimateColour), 0);
        // Why the sampling dialog came first, on its own first screen.
        EXPECT_NE(p.console.transcript.find(
                      "[CLEAR]\n    There is no estimate yet: the sampling dialog makes one "
                      "first.\n\n\n  SPECIFY THE SAMPLING RATE"),
                  std::string::npos)
            << entry;
    }
}

}  // namespace
}  // namespace kaldervine
