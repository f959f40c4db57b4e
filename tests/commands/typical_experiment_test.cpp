// The typical experiment run in-process from the first screen to the exit: the dialogue, the
// three screen figures, the figure files with their numbers and the results file.
#include "support/typical_experiment.h"

#include <gtest/gtest.h>

#include "files/figure_checks.h"
#include "files/results_file.h"
#include "platform/raster.h"
#include "screen/screen_colours.h"
#include "support/experiment_figures.h"
#include "support/golden_text.h"
#include "support/scripted_session.h"
#include "support/verdict_lines.h"

namespace kaldervine {
namespace {

using testing::inkOf;
using testing::matchesGolden;
using testing::ScratchFolder;
using testing::ScriptedProgram;

// The autocovariances of the filtered process alpha(L) y of this experiment have no MA(1)
// factor: with the sampled autocorrelations computed by mpmath at 30 digits (the band-limited
// AR(2) spectrum integrated over [0, pi]), alpha = (1, -1.86789, 0.90135) and
// d = (0.0026202, 0.0019965), |d(1) / d(0)| = 0.762 > 1/2. So the fit cannot converge, no
// ARMA(2, 1) has the data and the estimate cannot reproduce them, whatever its tenth iterate;
// whether that iterate is invertible depends on it and is left to the golden files.
void expectVerdictOfNoFactor(const std::string& verdict, const std::string& indent) {
    const std::string opening = indent + "The fit did not converge in 10 iterations.\n" + indent +
                                "No ARMA(2, 1) model has these autocorrelations: the estimate is "
                                "the last iterate.\n";
    const std::string closing =
        indent + "The estimate does not reproduce the sampled autocorrelations.\n";
    EXPECT_EQ(verdict.find(opening), 0u) << verdict;
    ASSERT_GE(verdict.size(), closing.size()) << verdict;
    EXPECT_EQ(verdict.substr(verdict.size() - closing.size()), closing) << verdict;
}

TEST(TypicalExperiment, RunsFromTheFirstScreenToTheExit) {
    ScratchFolder folder;
    const testing::ExperimentScript script = testing::typicalExperiment(folder.path.string());
    ScriptedProgram p(script.lines);
    p.console.beepWaits = false;
    ASSERT_EQ(p.run(), 0);
    EXPECT_TRUE(p.console.typedLines.empty());
    EXPECT_TRUE(
        matchesGolden("commands/typical_experiment.txt",
                      testing::withScratchFolderNamed(p.console.transcript, folder.path.string())));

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
              resultsFileText(p.state.specifiedModel, p.state.estimatedModel, p.state.sampling));
    const std::string results = testing::readWholeFile(script.files[3]);
    EXPECT_TRUE(matchesGolden("commands/typical_results.txt", results));
    expectVerdictOfNoFactor(testing::listedVerdict(p.console.transcript), "    ");
    expectVerdictOfNoFactor(testing::filedVerdict(results), "      ");
    EXPECT_NE(
        results.find("\n\n      The sample rate is 3\n      The fitted model is ARMA(2, 1)\n\n"
                     "      varEpsilon = "),
        std::string::npos);
    EXPECT_EQ(results.find("contamination"), std::string::npos);
    EXPECT_TRUE(p.state.estimatedModel.rootsReady);
    EXPECT_EQ(p.state.estimatedModel.arOrder, 2);
    EXPECT_EQ(p.state.estimatedModel.maOrder, 1);
    EXPECT_FALSE(p.state.specifiedModel.contaminated);
}

// The figure that waits for its RETURN: the spectrum in yellow only, the comparison with the
// estimate in cyan, the two pole-zero diagrams with the estimate's roots in cyan beside the
// process's in yellow.
TEST(TypicalExperiment, FiguresWaitForTheirReturnInTheirColours) {
    ScratchFolder folder;
    const auto figures = testing::headlessFigures(testing::typicalExperiment(folder.path.string()));
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(inkOf(figures[0], kScreenEstimateColour), 0);
    EXPECT_GT(inkOf(figures[0], kYellow), 1000);
    EXPECT_GT(inkOf(figures[1], kScreenEstimateColour), 200);
    EXPECT_GT(inkOf(figures[2], kScreenEstimateColour), 50);
    EXPECT_GT(inkOf(figures[2], kScreenGuideColour), 1000);
    for (const auto& figure : figures) EXPECT_GT(inkOf(figure, kBlue), 250000);
}

}  // namespace
}  // namespace kaldervine
