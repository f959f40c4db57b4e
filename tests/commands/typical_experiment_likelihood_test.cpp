// The typical experiment with the likelihood fit (kaldervine --fit=likelihood): the method
// and boundary lines in the estimate's listing and in the results file's estimated block.
#include <gtest/gtest.h>

#include "files/figure_checks.h"
#include "support/scripted_session.h"
#include "support/typical_experiment.h"

namespace kaldervine {
namespace {

using testing::ScratchFolder;
using testing::ScriptedProgram;

TEST(TypicalExperimentByLikelihood, NamesTheFitAndItsBoundaryAndSavesIt) {
    ScratchFolder folder;
    const testing::ExperimentScript script = testing::typicalExperiment(folder.path.string());
    ScriptedProgram p(script.lines);
    p.console.beepWaits = false;
    p.state.fitMethod = FitMethod::Likelihood;
    ASSERT_EQ(p.run(), 0);
    EXPECT_TRUE(p.console.typedLines.empty());
    const std::string& transcript = p.console.transcript;
    EXPECT_EQ(transcript.find("The number of iterations"), std::string::npos);
    const auto question = transcript.find("    Do you wish to add a white-noise contamination");
    // The method under the orders; the boundary as the one verdict line, under the variance.
    const auto fitted = transcript.find(
        "    THE COEFFICIENTS OF THE ESTIMATED MODEL\n\n"
        "    The fitted model is ARMA(2, 1)\n"
        "    Fitted by maximum likelihood (Whittle)\n\n"
        "    The variance of the white-noise forcing function, on the scale\n"
        "    where the variance of the specified process is 1: 0.0007245\n"
        "    A zero of the estimate lies on the unit circle.\n\n"
        "    Denominator Coefficients\n");
    ASSERT_NE(fitted, std::string::npos) << transcript;
    ASSERT_NE(question, std::string::npos);
    EXPECT_GT(fitted, question);
    EXPECT_EQ(p.state.fitMethod, FitMethod::Likelihood) << "kept through the initialisation";

    // The coefficients of the brute-force minimisation of the fit's test (alpha(1) =
    // -1.9231226, alpha(2) = 0.95621339, mu(1) = 1), rounded as the file writes them.
    const std::string results = testing::readWholeFile(script.files[3]);
    EXPECT_NE(results.find("    THE PARAMETERS THE ESTIMATED MODEL\n\n\n"
                           "      The sample rate is 3\n"
                           "      The fitted model is ARMA(2, 1)\n"
                           "      Fitted by maximum likelihood (Whittle)\n\n"
                           "      varEpsilon = 0.0007245\n"  // Q = 7.244667757971834e-4
                           "      A zero of the estimate lies on the unit circle.\n"),
              std::string::npos)
        << results;
    for (const char* line :
         {"      alpha[1] =-1.9231\n", "      alpha[2] =0.9562\n", "      mu[1] =1.0000\n",
          "      zero(1).modu =   1.0000\n", "      zero(1).argu = 180.0000\n"}) {
        EXPECT_NE(results.find(line), std::string::npos) << line << results;
    }
    EXPECT_EQ(results.find("Fitted by"), results.rfind("Fitted by")) << "one method line";
}

}  // namespace
}  // namespace kaldervine
