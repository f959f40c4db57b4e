// The graphics window around one figure: opening and centring once, the fatal opening, the
// caption lines and the prompt, the ending of a plot.
#include "screen/graph_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/program.h"
#include "screen/raster_probe.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::PixelBox;
using testing::ScriptedProgram;
using testing::strayInk;
using testing::textAt;
using testing::textBox;

// The 640 x 480 window: hx = 639 div 2, hy = 479 div 2 - 20.
constexpr int kCentreX = 319;
constexpr int kCentreY = 219;

const std::string kAutocorrelationCaption =
    "The autocorrelation function of the specified process determined from the ARMA parameters";

// The frame the page dialog computes for a height of 6 cm before any window has opened.
PageLayout frameAroundOrigin() {
    PageLayout frame;
    frame.x1 = -128;
    frame.y1 = -87;
    frame.x2 = 128;
    frame.y2 = 87;
    return frame;
}

TEST(CaptionBreak, SplitsAtTheSpaceNearestTheMiddle) {
    std::string tie(66, 'x');  // middle 33: spaces at positions 31 and 35 are equally near
    tie[30] = ' ';
    tie[34] = ' ';
    const std::string noSpace(70, 'x');
    const struct {
        std::string text;
        std::size_t firstLine;
    } cases[] = {
        {"The parametric spectrum of a model specified by the user: a test.", 65},
        {"The parametric spectrum of a model specified by the user: a tests.", 35},
        {kAutocorrelationCaption, 46},
        {"The Pole-Zero Diagrams for the Specified  Process (left) and for the Estimated Process",
         42},
        {tie, 31},
        {noSpace, 70},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(captionBreak(c.text), c.firstLine) << c.text.size() << ": " << c.text;
    EXPECT_EQ(kAutocorrelationCaption.substr(0, 46),
              "The autocorrelation function of the specified ");
}

TEST(OpenGraphWindow, CentresTheFrameOnTheFirstOpeningOnly) {
    ScriptedProgram p({""});
    p.state.screenFrame = frameAroundOrigin();
    ASSERT_EQ(p.runDialogue([](ProgramState& s) { openGraphWindow(s.graphWindow, s.screenFrame); }),
              -1);
    const PageLayout& f = p.state.screenFrame;
    EXPECT_EQ(f.originX, kCentreX);
    EXPECT_EQ(f.originY, kCentreY);
    EXPECT_EQ(f.x1, kCentreX - 128);
    EXPECT_EQ(f.x2, kCentreX + 128);
    EXPECT_EQ(f.y1, kCentreY - 87);
    EXPECT_EQ(f.y2, kCentreY + 87);
    EXPECT_EQ(f.centreX, kCentreX);
    EXPECT_EQ(f.centreY, kCentreY);
    EXPECT_FALSE(p.state.graphWindow.centreOffsetPending);
    EXPECT_TRUE(p.window.open);
    EXPECT_EQ(p.window.background, kBlue);
    EXPECT_EQ(p.window.colour, kYellow);
    EXPECT_EQ(p.console.idle, &serveRasterEvents);
    EXPECT_EQ(p.console.idleContext, &p.window);
    ASSERT_EQ(p.runDialogue([](ProgramState& s) { finishPlot(s.graphWindow); }), -1);

    // A later page dialog (height 3 cm) computes its frame around the recorded centre.
    PageLayout later = p.state.screenFrame;
    later.originX = kCentreX;
    later.originY = kCentreY;
    later.y1 = kCentreY - 44;
    later.y2 = kCentreY + 44;
    p.state.screenFrame = later;
    p.type({""});
    ASSERT_EQ(p.runDialogue([](ProgramState& s) { openGraphWindow(s.graphWindow, s.screenFrame); }),
              -1);
    EXPECT_EQ(p.state.screenFrame.x1, kCentreX - 128);
    EXPECT_EQ(p.state.screenFrame.y1, kCentreY - 44);
    EXPECT_EQ(p.state.screenFrame.y2, kCentreY + 44);
    EXPECT_EQ(p.state.screenFrame.originY, kCentreY);
    EXPECT_EQ(p.state.screenFrame.centreX, kCentreX);
    EXPECT_EQ(p.state.screenFrame.centreY, kCentreY);
}

// A window that cannot be opened: the figure is drawn without it, its RETURN still read, and
// the program ends with status 1 once the figure (and its file) is done.
TEST(OpenGraphWindow, AFailedInitialisationEndsTheProgramWithStatusOneAfterTheFigure) {
    ScriptedProgram p;
    p.state.screenFrame = frameAroundOrigin();
    p.window.simulatedInitFailure = -2;
    p.type({""});
    EXPECT_EQ(p.runDialogue([](ProgramState& s) {
        openGraphWindow(s.graphWindow, s.screenFrame);
        finishPlot(s.graphWindow);
    }),
              -1);
    EXPECT_TRUE(p.console.typedLines.empty()) << "the figure's RETURN was read";
    EXPECT_FALSE(p.state.graphWindow.centreOffsetPending);
    EXPECT_EQ(p.console.idle, nullptr);
    EXPECT_EQ(p.console.transcript,
              "\n    FATAL ERROR: graphics initialisation error\n"
              "    The program ends after this figure (and its PostScript file, if one is "
              "wanted).\n"
              "    The figure is not shown: press <RETURN> to go on\n[CLEAR]\n");
    p.console.transcript.clear();
    EXPECT_EQ(p.runDialogue([](ProgramState& s) { endIfWindowFailed(s.graphWindow); }), 1);
    // The line comes after the final clear of the way out, where it stays readable.
    EXPECT_EQ(p.console.transcript, "");
    endRun(p.state);
    EXPECT_EQ(p.console.transcript,
              "[BLACK][CLEAR]\n    FATAL ERROR: graphics initialisation error\n");
}

// The display lost under a figure: the window is forgotten by the raster layer, then the
// program ends on its ordinary way out with one line that says why, status 1.
TEST(OpenGraphWindow, ALostDisplayEndsTheProgramWithStatusOneAndSaysWhy) {
    ScriptedProgram p;
    p.state.screenFrame = frameAroundOrigin();
    p.runDialogue([](ProgramState& s) { openGraphWindow(s.graphWindow, s.screenFrame); });
    ASSERT_NE(p.window.displayLost, nullptr);
    p.window.open = false;  // as the raster layer leaves it
    const int status =
        p.runDialogue([](ProgramState& s) { s.window.displayLost(s.window.displayLostContext); });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(p.console.idle, nullptr) << "the window is not served again";
    endRun(p.state);
    EXPECT_EQ(p.console.transcript,
              "[BLACK][CLEAR]\n    The graphics display was lost: the program ends.\n");
}

// The console says where the program waits while the figure is on show.
TEST(FinishPlot, WaitsForALineThenClosesTheWindowAndClearsTheConsole) {
    ScriptedProgram p({"anything"});
    p.state.screenFrame = frameAroundOrigin();
    p.runDialogue([](ProgramState& s) { openGraphWindow(s.graphWindow, s.screenFrame); });
    p.console.transcript.clear();
    ASSERT_EQ(p.runDialogue([](ProgramState& s) { finishPlot(s.graphWindow); }), -1);
    EXPECT_TRUE(p.console.typedLines.empty());
    EXPECT_FALSE(p.window.open);
    EXPECT_EQ(p.console.idle, nullptr);
    EXPECT_EQ(p.console.idleContext, nullptr);
    EXPECT_EQ(p.console.transcript,
              "    The figure is shown in the graphics window: press <RETURN> here to continue\n"
              "[BEEP]    Only RETURN is read here: the text typed was passed over.\n[CLEAR]\n");
}

constexpr int kFirstRow = kCentreY + 87 + 60;  // the 6 cm frame's bottom edge is row 306
constexpr int kSecondRow = kCentreY + 87 + 75;
constexpr PixelBox kBelowFrame{0, kCentreY + 87 + 1, kRasterWidth, kRasterHeight};

TEST(WriteCaption, LinesAreCentredBelowTheFrameAndNothingElseIsWritten) {
    struct Line {
        const char* text;
        int x;
        int row;
    };
    const struct {
        std::string caption;
        std::vector<Line> lines;
    } cases[] = {
        // 65 characters, 520 pixels: one line.
        {"The parametric spectrum of a model specified by the user: a test.",
         {{"The parametric spectrum of a model specified by the user: a test.", kCentreX - 260,
           kFirstRow}}},
        // 66 characters: 35 (280 pixels) and 31 (248 pixels).
        {"The parametric spectrum of a model specified by the user: a tests.",
         {{"The parametric spectrum of a model ", kCentreX - 140, kFirstRow},
          {"specified by the user: a tests.", kCentreX - 124, kSecondRow}}},
        // The break space counts in the first line's width: 46 characters, 368 pixels; then 344.
        {kAutocorrelationCaption,
         {{"The autocorrelation function of the specified ", kCentreX - 184, kFirstRow},
          {"process determined from the ARMA parameters", kCentreX - 172, kSecondRow}}},
    };
    for (const auto& c : cases) {
        ScriptedProgram p;
        p.state.screenFrame = frameAroundOrigin();
        p.runDialogue([&](ProgramState& s) {
            openGraphWindow(s.graphWindow, s.screenFrame);
            writeCaption(s.graphWindow, s.screenFrame, c.caption);
        });
        std::vector<PixelBox> boxes;
        for (const Line& line : c.lines) {
            EXPECT_TRUE(textAt(p.window, line.text, line.x, line.row)) << c.caption.size();
            boxes.push_back(textBox(line.text, line.x, line.row));
        }
        EXPECT_EQ(strayInk(p.window, kBelowFrame, boxes), 0) << c.caption.size();
    }
}

TEST(WriteContinuePrompt, CentredAtRowTen) {
    RasterWindow window;
    testing::openFigureWindow(window);
    writeContinuePrompt(window);
    const std::string prompt =
        "To Continue, Close the Graph Window and Press <RETURN>";  // 432 pixels
    EXPECT_TRUE(textAt(window, prompt, kCentreX - 216, 10));
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, kRasterHeight},
                       {textBox(prompt, kCentreX - 216, 10)}),
              0);
}

}  // namespace
}  // namespace kaldervine
