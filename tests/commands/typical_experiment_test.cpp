// The typical experiment run in-process from the first screen to the exit: the dialogue, the
// three screen figures, the figure files with their numbers and the results file.
#include "support/typical_experiment.h"

#include <gtest/gtest.h>

#include "numerics/results_file.h"
#include "platform/raster.h"
#include "postscript/figure_checks.h"
#include "support/experiment_figures.h"
#include "support/golden_text.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::inkOf;
using testing::matchesGolden;
using testing::ScratchFolder;
using testing::ScriptedProgram;

TEST(TypicalExperiment, RunsFromTheFirstScreenToTheExit) {
    ScratchFolder folder;
    const testing::ExperimentScript script = testing::typicalExperiment(folder.path.string());
    ScriptedProgram p(script.lines);
    p.console.beepWaits = false;
    ASSERT_EQ(p.run(), 0);
    EXPECT_TRUE(p.console.typedLines.empty());
    EXPECT_TRUE(matchesGolden("commands/typical_experiment.txt",
                              testing::withScratchFolderNamed(p.console.transcript,
                                                              folder.path.string())));

    // Two ordinary figures numbered 1 and 2; the pole-zero figure takes no number.
    EXPECT_EQ(p.state.figureNumber, 3);
    const char* goldens[] = {"typical_spectrum.ps", "typical_misspecified_spectrum.ps",
                             "typical_pole_zero.ps"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string text = testing::readWholeFile(script.files[i]);
        testing::expectMatchesGolden(goldens[i], text);
        testing::expectFigureRenders(text, false, script.figureNames[i]);
    }
    EXPECT_EQ(testing::readWholeFile(script.files[3]),
              resultsFileText(p.state.specifiedModel, p.state.estimatedModel));
    EXPECT_TRUE(matchesGolden("commands/typical_results.txt", testing::readWholeFile(script.files[3])));
    EXPECT_TRUE(p.state.estimatedModel.rootsReady);
    EXPECT_EQ(p.state.estimatedModel.arOrder, 2);
    EXPECT_EQ(p.state.estimatedModel.maOrder, 1);
    EXPECT_FALSE(p.state.specifiedModel.contaminated);
}

// The figure that waits for its RETURN: the spectrum in yellow only, the comparison with the
// estimate in red, the two pole-zero diagrams in yellow again.
TEST(TypicalExperiment, FiguresWaitForTheirReturnInTheirColours) {
    ScratchFolder folder;
    const auto figures = testing::headlessFigures(testing::typicalExperiment(folder.path.string()));
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(inkOf(figures[0], kRed), 0);
    EXPECT_GT(inkOf(figures[0], kYellow), 1000);
    EXPECT_GT(inkOf(figures[1], kRed), 200);
    EXPECT_EQ(inkOf(figures[2], kRed), 0);
    for (const auto& figure : figures) EXPECT_GT(inkOf(figure, kBlue), 250000);
}

}  // namespace
}  // namespace kaldervine
