// Main menu choice 5 (and entry 4 of the misspecification menu) as a user meets it: the page
// dialog and the notice before a model, one diagram or two, and the figure file.
#include "commands/pole_zero_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "files/figure_checks.h"
#include "screen/raster_probe.h"
#include "screen/screen_colours.h"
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
// lines, and the estimated model's roots, which its fit found. An empty name writes no file.
TEST(PoleZeroCommand, AfterAnEstimateTwoDiagramsWithTheirLabels) {
    CommandSession p({"3", "2", "1", "n", ""});
    p.prepare(true, testing::ar2Lines());
    ASSERT_EQ(testing::runSamplingDialog(p), -1);
    ASSERT_TRUE(p.state.estimatedModel.rootsReady);
    const ComplexVector fittedPoles = p.state.estimatedModel.poles;
    EXPECT_EQ(testing::runPoleZeroCommand(p), 3);
    EXPECT_TRUE(p.state.estimatedModel.rootsReady);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(p.state.estimatedModel.poles[i].re, fittedPoles[i].re);
        EXPECT_EQ(p.state.estimatedModel.poles[i].im, fittedPoles[i].im);
    }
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
    EXPECT_TRUE(captionAt(p, "Process (left) and for the Estimated Model", 75));

    // The process's poles at rate 3 (modulus 0.9^(1/3) at 10 degrees) are filled yellow
    // discs in the estimate's diagram, under its own roots (the estimate's ray crosses them),
    // whose reference lines and marks have their colours.
    const ArmaModel& s = p.state.specifiedModel;
    ASSERT_EQ(s.sampleRate, 3);
    for (double sign : {1.0, -1.0}) {
        const double modulus = std::cbrt(0.9), argument = sign * std::numbers::pi / 18.0;
        const int x =
            f.centreX + 120 + static_cast<int>(std::nearbyint(72 * modulus * std::cos(argument)));
        const int y =
            f.centreY - static_cast<int>(std::nearbyint(72 * modulus * std::sin(argument)));
        int disc = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                disc += getPixel(p.window, x + dx, y + dy) == kScreenProcessColour;
            }
        }
        EXPECT_GE(disc, 15) << sign;  // of the disc's 29 pixels
    }
    int estimateInk = 0;
    for (int y = 0; y < kRasterHeight; ++y) {
        for (int x = f.centreX; x < kRasterWidth; ++x) {
            estimateInk += getPixel(p.window, x, y) == kScreenEstimateColour;
        }
    }
    EXPECT_GT(estimateInk, 30);
    EXPECT_EQ(getPixel(p.window, f.centreX + 120, f.centreY - 72), kScreenGuideColour);

    p.type({"", ""});
    EXPECT_EQ(testing::runPoleZeroCommand(p), -1);
    EXPECT_TRUE(p.console.transcript.ends_with("[CLEAR]\n    Name the PostScript File = "));
}

// An estimate given by its roots, as computeModelRoots would leave it.
void setEstimateRoots(ArmaModel& e, std::initializer_list<Complex> poles,
                      std::initializer_list<Complex> zeros) {
    e.parametersSet = e.estimateMade = e.rootsReady = true;
    e.arOrder = static_cast<std::int16_t>(poles.size());
    e.maOrder = static_cast<std::int16_t>(zeros.size());
    std::copy(poles.begin(), poles.end(), e.poles.begin() + 1);
    std::copy(zeros.begin(), zeros.end(), e.zeros.begin() + 1);
}

// Far zeros of the estimate (the typical experiment's at -3.67; one at 630.94 of a fit at rate
// 7 with p = 8 and q = 3) leave every pixel of the process's half as an estimate without roots
// leaves it; they are drawn within 98 pixels of the estimate's centre, and the file writes them
// at the same place, the edge of the estimate's diagram.
TEST(PoleZeroCommand, FarZerosOfTheEstimateStayInItsDiagram) {
    testing::ScratchFolder folder;
    const std::string name = (folder.path / "poles.ps").string();
    CommandSession bare({});
    bare.prepare(false, testing::ar2Lines());
    setEstimateRoots(bare.state.estimatedModel, {}, {});
    ASSERT_EQ(testing::runPoleZeroCommand(bare), 3);
    const struct {
        const char* what;
        std::initializer_list<Complex> poles, zeros;
        const char* zeroLine;
    } cases[] = {
        {"typical estimate",
         {{0.93598, -0.17095}, {0.93598, 0.17095}},
         {{-3.66936, 0.0}},
         "-1.25 units 0.00 units  zerocirc"},
        {"rate 7, p = 8, q = 3",
         {{0.98, 0.06}, {0.98, -0.06}, {0.9, 0.25}, {0.9, -0.25}},
         {{630.94, 0.0}, {-2.5, 1.9}, {-2.5, -1.9}},
         "1.25 units 0.00 units  zerocirc"},
    };
    for (const auto& c : cases) {
        CommandSession p({});
        p.prepare(true, testing::ar2Lines());
        setEstimateRoots(p.state.estimatedModel, c.poles, c.zeros);
        ASSERT_EQ(testing::runPoleZeroCommand(p), 3) << c.what;  // the figure waits
        const PageLayout& f = p.state.screenFrame;
        const int centre = f.centreX + 120;
        int changed = 0;
        for (int y = 0; y < kRasterHeight; ++y) {
            for (int x = 0; x < kRasterWidth; ++x) {
                const auto at = static_cast<std::size_t>(y * kRasterWidth + x);
                if (p.window.pixels[at] == bare.window.pixels[at]) continue;
                ++changed;
                EXPECT_LE(std::abs(x - centre), 98) << c.what << " at " << x << ", " << y;
                EXPECT_LE(std::abs(y - f.centreY), 98) << c.what << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(changed, 0) << c.what;
        const int edge = c.zeroLine[0] == '-' ? centre - 90 : centre + 90;
        EXPECT_TRUE(testing::isInk(p.window, edge, f.centreY - 4)) << c.what;  // the zero's circle

        p.type({"", name});
        EXPECT_EQ(testing::runPoleZeroCommand(p), -1) << c.what;
        const std::string text = testing::readWholeFile(name);
        EXPECT_NE(text.find(std::string("\n") + c.zeroLine + "\n"), std::string::npos) << c.what;
        EXPECT_TRUE(testing::inkInsideBoundingBox(text)) << c.what;
    }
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
