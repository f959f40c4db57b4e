// The page dialog as a user meets it: the questions, the height bounded to 3..9.5 cm with a
// reason for what is refused, and the two frames computed from it.
#include "dialogs/page_parameters.h"

#include <gtest/gtest.h>

#include "commands/command_steps.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::ScriptedProgram;

// Compared literally with the transcript, so a change of wording or spacing in the dialogue must
// be made here too. Its last line states the two bounds, 3 and 9.5, that the height tests probe
// from both sides.
constexpr const char* kFrameQuestion =
    "    Specify the frame surrounding the graph.\n"
    "    5cm x 3cm <= width x height <= 13.5cm x 9.5cm.\n"
    "\n"
    "    For two diagrams per page use 9cm times 6cm\n"
    "    For three diagrams per page use 9cm times 3.75cm\n"
    "\n"
    "     In this application, the width is pre-specified at\n"
    "     9.0cm, which corresponds to 256 pixel points\n"
    "\n"
    "              Specify the height in cm, from 3 to 9.5\n";

// Runs the page dialogue alone on the scripted answers; the results are then read from p.state and
// p.console. Each test case builds its own ScriptedProgram, so a test that needs other starting
// values sets them before this call.
void runPageDialog(ScriptedProgram& p) {
    EXPECT_EQ(p.runDialogue([](ProgramState& s) { specifyPageParameters(s); }), -1);
}

TEST(PageParameters, HeightGivesBothFrames) {
    // halfPixels is half the screen height, since that frame reaches equally far above and below
    // its origin; points is the full print height, counted from 0. The two frames do not share a
    // vertical scale: for 6 cm the screen frame spans 2 * 87 = 174 and the print frame 170. The
    // two long strings lie inside the bounds but round to 9.5 and 3 as doubles, so they must give
    // the same frames as those rows.
    const struct {
        const char* height;
        int halfPixels;
        int points;
    } cases[] = {
        {"6", 87, 170},
        {"3.75", 54, 106},
        {"9.5", 138, 270},
        {"3", 44, 86},
        {"9.49999999999999999999", 138, 270},
        {"3.00000000000000000001", 44, 86},
    };
    for (const auto& c : cases) {
        ScriptedProgram p({"n", c.height});
        runPageDialog(p);
        const PageLayout& screen = p.state.screenFrame;
        EXPECT_EQ(screen.x1, -128) << c.height;
        EXPECT_EQ(screen.x2, 128) << c.height;
        EXPECT_EQ(screen.y1, -c.halfPixels) << c.height;
        EXPECT_EQ(screen.y2, c.halfPixels) << c.height;
        EXPECT_EQ(screen.originX, 0) << c.height;
        EXPECT_EQ(screen.originY, 0) << c.height;
        // The print frame starts at 0, 0 instead of being centred, with the same width of 256 as
        // the screen frame.
        const PageLayout& print = p.state.postscriptFrame;
        EXPECT_EQ(print.x1, 0) << c.height;
        EXPECT_EQ(print.y1, 0) << c.height;
        EXPECT_EQ(print.x2, 256) << c.height;
        EXPECT_EQ(print.y2, c.points) << c.height;
        EXPECT_EQ(p.console.transcript.find("[BEEP]"), std::string::npos) << c.height;
    }
}

// A height outside 3..9.5 cm is refused with the bound it passes (judged by the digits typed,
// not by their nearest double) and asked again; the frames come from the height accepted.
TEST(PageParameters, HeightsOutsideTheFrameAreRefusedWithTheBound) {
    const struct {
        const char* height;
        const char* refusal;
    } cases[] = {
        {"100", "    This number is greater than the maximum value 9.5\n"},
        {"9.50000000000000000001", "    This number is greater than the maximum value 9.5\n"},
        {"2.99999999999999999999", "    This number is less than the minimum value 3\n"},
        {"1", "    This number is less than the minimum value 3\n"},
        {"-4", "    This number is less than the minimum value 3\n"},
    };
    for (const auto& c : cases) {
        ScriptedProgram p({"n", c.height, "6"});
        runPageDialog(p);
        // Checking the tail of the transcript shows that a refusal is followed by the short
        // request, not by the whole frame question again, and that nothing more is written once 6
        // is accepted.
        EXPECT_TRUE(p.console.transcript.ends_with(std::string(kFrameQuestion) + "[BEEP]" +
                                                   c.refusal + "    Input another number\n"))
            << c.height << "\n"
            << p.console.transcript;
        EXPECT_EQ(p.state.screenFrame.y2, 87) << c.height;
    }
}

TEST(PageParameters, TranscriptAndSwitches) {
    // "maybe" is refused with a beep and the PostScript question comes back; "y" opens the
    // Textures question; the empty line repeats that question without a beep; "Yes" counts by its
    // first letter; "six" is refused as no number, and 6 ends the dialogue.
    ScriptedProgram p({"maybe", "y", "", "Yes", "six", "6"});
    runPageDialog(p);
    EXPECT_EQ(p.console.transcript, std::string("[CLEAR]\n\n     SPECIFY THE PAGE PARAMETERS\n\n"
                                                "     Do you want to output in PostScript? Y/N?\n"
                                                "[BEEP]    The answer must begin with Y or N.\n"
                                                "     Do you want to output in PostScript? Y/N?\n"
                                                "     Do you want a Textures Format? Y/N?\n"
                                                "     Do you want a Textures Format? Y/N?\n") +
                                        kFrameQuestion + "[BEEP]    Type a number !\n");
    EXPECT_TRUE(p.state.postscriptWanted);
    EXPECT_TRUE(p.state.texWanted);
    EXPECT_FALSE(p.state.pageParametersPending);
    for (const PageLayout* frame : {&p.state.screenFrame, &p.state.postscriptFrame}) {
        EXPECT_TRUE(frame->showXScale);
        EXPECT_TRUE(frame->showYScale);
        EXPECT_TRUE(frame->showFrame);
        EXPECT_TRUE(frame->showYLabels);
    }
}

TEST(PageParameters, NoToPostScriptSkipsTexAndKeepsItsValue) {
    // postscriptWanted starts true so that the false seen afterwards must come from the answer.
    // Both starting values of texWanted are tried, since one alone could not tell a value left
    // alone from one overwritten with a constant.
    for (bool texBefore : {false, true}) {
        ScriptedProgram p({"N", "6"});
        p.state.postscriptWanted = true;
        p.state.texWanted = texBefore;
        runPageDialog(p);
        EXPECT_FALSE(p.state.postscriptWanted);
        EXPECT_EQ(p.state.texWanted, texBefore);
        EXPECT_EQ(p.console.transcript.find("Textures"), std::string::npos);
    }
}

TEST(PageParameters, FrameIsCentredOnTheRecordedWindowCentre) {
    ScriptedProgram p({"n", "6"});
    // With a half width of 128 and a half height of 87 for 6 cm, the edges are 319 -+ 128 = 191
    // and 447, and 219 -+ 87 = 132 and 306. The recorded centre itself must survive the dialogue.
    p.state.screenFrame.centreX = 319;
    p.state.screenFrame.centreY = 219;
    runPageDialog(p);
    const PageLayout& screen = p.state.screenFrame;
    EXPECT_EQ(screen.originX, 319);
    EXPECT_EQ(screen.originY, 219);
    EXPECT_EQ(screen.x1, 191);
    EXPECT_EQ(screen.x2, 447);
    EXPECT_EQ(screen.y1, 132);
    EXPECT_EQ(screen.y2, 306);
    EXPECT_EQ(screen.centreX, 319);
    EXPECT_EQ(screen.centreY, 219);
}

}  // namespace
}  // namespace kaldervine
