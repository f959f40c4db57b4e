// Main menu choice 5 (and entry 4 of the misspecification menu) as a user meets it: the page
// dialog and the notice before a model, one diagram or two, and the figure file.
#include "commands/pole_zero_command.h"

#include <gtest/gtest.h>

#include "postscript/figure_checks.h"
#include "screen/raster_probe.h"
#include "support/command_session.h"
#include "support/golden_text.h"

namespace kaldervine {
namespace {

using testing::CommandSession;
using testing::joined;

// The caption line as writeCaption centres it at `row` below the frame.
::testing::AssertionResult captionAt(const CommandSession& p, std::string_view line, int row) {
    const int x = maxX(p.window) / 2 - textWidth(p.window, line) / 2;
    return testing::textAt(p.window, line, x, p.state.screenFrame.y2 + row);
}

// Page dialog, notice, model dialog, one diagram; the forcing variance scaled to give the
// process unit variance.
TEST(PoleZeroCommand, BeforeAnyModelOneDiagramOfTheSpecifiedProcess) {
    CommandSession p(joined({testing::pageLines(false), {""}, testing::ar2Lines()}));
    EXPECT_EQ(testing::runPoleZeroCommand(p), 3);  // the figure waits for its RETURN
    const std::string& t = p.console.transcript;
    EXPECT_TRUE(testing::matchesGolden("commands/pole_zero_before_model.txt", t));
    EXPECT_EQ(t.find("[BEEP][CLEAR]\n\n     SPECIFY THE PAGE PARAMETERS"), 0u) << t;
    EXPECT_TRUE(captionAt(p, "The Pole-Zero for the Specified Process", 60));
    const ArmaModel& m = p.state.specifiedModel;
    EXPECT_NEAR(m.varEpsilon, 1.0 / m.gamma[0], 1e-15);
    EXPECT_NEAR(m.varEpsilon, 1.0 / 11.2591, 1e-5);
}

// With an estimate: both diagrams with their labels 240 pixels apart, the caption on two
// lines, and the estimated model's roots computed for them. An empty name writes no file.
TEST(PoleZeroCommand, AfterAnEstimateTwoDiagramsWithTheirLabels) {
    CommandSession p({"3", "2", "1", "n", ""});
    p.prepare(true, testing::ar2Lines());
    ASSERT_EQ(testing::runSamplingDialog(p), -1);
    ASSERT_FALSE(p.state.estimatedModel.rootsReady);
    EXPECT_EQ(testing::runPoleZeroCommand(p), 3);
    EXPECT_TRUE(p.state.estimatedModel.rootsReady);
    const PageLayout& f = p.state.screenFrame;
    const struct {
        const char* label;
        int centre;
    } labels[] = {{"Specified Process", f.centreX - 120}, {"Estimated Model", f.centreX + 120}};
    for (const auto& l : labels) {
        const int x = l.centre - textWidth(p.window, l.label) / 2;
        EXPECT_TRUE(testing::textAt(p.window, l.label, x, f.centreY + 100)) << l.label;
    }
    EXPECT_TRUE(captionAt(p, "The Pole-Zero Diagrams for the Specified  ", 60));
    EXPECT_TRUE(captionAt(p, "Process (left) and for the Estimated Process", 75));

    p.type({"", ""});
    EXPECT_EQ(testing::runPoleZeroCommand(p), -1);
    EXPECT_TRUE(p.console.transcript.ends_with("[CLEAR]\n    Name the PostScript File = "));
}

TEST(PoleZeroCommand, TheFileHoldsOneDiagramOrTwo) {
    testing::ScratchFolder folder;
    const std::string name = (folder.path / "poles.ps").string();
    CommandSession p({"", name});
    p.prepare(true, testing::whiteNoiseLines());
    EXPECT_EQ(testing::runPoleZeroCommand(p), -1);
    const std::string text = testing::readWholeFile(name);
    EXPECT_NE(text.find("250 650 translate"), std::string::npos);  // one diagram, plain form
    EXPECT_EQ(text.find("%% Figure"), std::string::npos);
    EXPECT_EQ(p.state.figureNumber, 1);
    testing::expectFigureRenders(text, false, "white-noise pole-zero diagram");
}

}  // namespace
}  // namespace kaldervine
