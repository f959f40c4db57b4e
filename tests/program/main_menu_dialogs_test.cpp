// The main menu's choices 1 and 2 and the save entry of SAVE AND EXIT, through the whole
// program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/results_file.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::ScriptedProgram;

// Each test scripts a whole session as a list of typed answers, runs the program to its exit, and
// then checks both the console transcript and the state left in the ScriptedProgram. The script
// must match the order of the prompts: a RETURN for the introduction, the menu choice with its
// answers, then 7 and 3 to leave with status 0.
TEST(MainMenuDialogs, ChoiceOneRunsThePageDialog) {
    ScriptedProgram p({"", "1", "y", "n", "3.75", "7", "3"});
    EXPECT_EQ(p.run(), 0);
    EXPECT_NE(p.console.transcript.find("[CLEAR]\n\n     SPECIFY THE PAGE PARAMETERS\n\n"),
              std::string::npos);
    EXPECT_FALSE(p.state.pageParametersPending);
    EXPECT_TRUE(p.state.postscriptWanted);
    EXPECT_FALSE(p.state.texWanted);
    // The single size typed, 3.75, reaches both frames, each in its own units, hence 108 here and
    // 106 below.
    EXPECT_EQ(p.state.screenFrame.y2 - p.state.screenFrame.y1, 108);
    EXPECT_EQ(p.state.postscriptFrame.y2, 106);
}

TEST(MainMenuDialogs, ChoiceTwoSpecifiesAndListsTheModel) {
    ScriptedProgram p({"", "2", "y", "y", "1", "0.5", "", "", "n", "", "", "7", "3"});
    EXPECT_EQ(p.run(), 0);
    EXPECT_NE(p.console.transcript.find("    THE COEFFICIENTS OF THE UNDERLYING MODEL\n"),
              std::string::npos);
    EXPECT_TRUE(p.state.specifiedModel.parametersSet);
    EXPECT_EQ(p.state.specifiedModel.arOrder, 1);
    // An AR(1) with coefficient 0.5 and unit variance has the variance 1 / (1 - 0.5^2) = 4/3.
    EXPECT_NEAR(p.state.specifiedModel.gamma[0], 4.0 / 3.0, 1e-12);
}

TEST(MainMenuDialogs, SaveWritesTheResultsAndReturnsToTheMenu) {
    char folder[] = "/tmp/kaldervine-menu-XXXXXX";
    // mkdtemp fills in the X's in place, so the name has to be a writable array.
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string name = std::string(folder) + "/results.txt";
    const std::string unwritable = std::string(folder) + "/missing/results.txt";
    // The failed save takes one more RETURN than the good one before the menu is back.
    ScriptedProgram p(
        {"", "2", "n", "n", "", "", "7", "1", name, "7", "1", unwritable, "", "7", "3"});
    EXPECT_EQ(p.run(), 0);
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              resultsFileText(p.state.specifiedModel, p.state.estimatedModel, p.state.sampling));
    EXPECT_NE(p.console.transcript.find("    The file " + unwritable + " could not be written: "),
              std::string::npos);
    EXPECT_TRUE(p.state.specifiedModel.parametersSet);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kaldervine
