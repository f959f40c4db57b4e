// The autocorrelation figures of the experiment's process run in-process from the first screen
// to the exit: choice 3 with its two figures, then submenu entry 2 after the sampling dialog.
#include <gtest/gtest.h>

#include "files/figure_checks.h"
#include "platform/raster.h"
#include "screen/screen_colours.h"
#include "support/experiment_figures.h"
#include "support/scripted_session.h"
#include "support/typical_experiment.h"

namespace kaldervine {
namespace {

using testing::inkOf;
using testing::ScratchFolder;

TEST(AutocorrelationExperiment, RunsToTheExitWithTheFiguresOfItsScript) {
    ScratchFolder folder;
    const auto script = testing::autocorrelationExperiment(folder.path.string());
    testing::ScriptedProgram p(script.lines);
    p.console.beepWaits = false;
    ASSERT_EQ(p.run(), 0);
    EXPECT_TRUE(p.console.typedLines.empty());
    EXPECT_TRUE(p.state.estimatedModel.estimateMade);
    ASSERT_EQ(script.files.size(), 2u);
    for (const auto& file : script.files) {
        testing::expectFigureRenders(testing::readWholeFile(file), false, file);
    }
}

// The bars and the process's continuous function in yellow only; the estimate's function in red.
TEST(AutocorrelationExperiment, FiguresWaitForTheirReturnInTheirColours) {
    ScratchFolder folder;
    const auto figures =
        testing::headlessFigures(testing::autocorrelationExperiment(folder.path.string()));
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(inkOf(figures[0], kScreenEstimateColour), 0);
    EXPECT_EQ(inkOf(figures[1], kScreenEstimateColour), 0);
    EXPECT_GT(inkOf(figures[2], kScreenEstimateColour), 200);
    for (const auto& figure : figures) EXPECT_GT(inkOf(figure, kYellow), 500);
}

}  // namespace
}  // namespace kaldervine
