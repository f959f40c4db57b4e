// The sampling dialog as a user meets it: the rate and the orders with their checks, the
// contamination, the fit and the listing of the specified model, and a fit that cannot be made.
#include "dialogs/sampling_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "commands/command_steps.h"
#include "dialogs/model_dialog.h"
#include "dialogs/page_parameters.h"
#include "files/results_file.h"
#include "numerics/process/autocovariance.h"
#include "numerics/roots/polynomial_roots.h"
#include "support/golden_text.h"
#include "support/scripted_session.h"
#include "support/verdict_lines.h"

namespace kaldervine {
namespace {

using testing::matchesGolden;
using testing::ScriptedProgram;

// Frames of height 6 and an AR(1) with alpha = (1, -0.5) specified as choice 2 leaves it.
void prepare(ScriptedProgram& p) {
    p.type({"n", "6"});
    ASSERT_EQ(p.runDialogue([](ProgramState& s) { specifyPageParameters(s); }), -1);
    ArmaModel& m = p.state.specifiedModel;
    resetModel(m);
    resetModel(p.state.estimatedModel);
    m.arOrder = 1;
    m.alpha[0] = 1.0;
    m.alpha[1] = -0.5;
    m.mu[0] = 1.0;
    m.poles[1] = {0.5, 0.0};
    m.polarPoles[1] = {0.0, 0.5};
    m.parametersSet = true;
    m.rootsReady = true;
    ASSERT_TRUE(computeAutocovariances(m, 2));
    p.console.transcript.clear();
}

void runSampling(ScriptedProgram& p) {
    EXPECT_EQ(p.runDialogue([](ProgramState& s) {
        samplingDialog(s.console, s.fitMethod, s.specifiedModel, s.estimatedModel, s.sampling);
    }),
              -1);
    EXPECT_TRUE(p.console.typedLines.empty());
}

TEST(SamplingDialog, RateOneWithTheTrueOrdersRecoversTheModel) {
    ScriptedProgram p;
    prepare(p);
    p.type({"1", "1", "0", "n", ""});
    runSampling(p);
    EXPECT_TRUE(matchesGolden("dialogs/sampling_rate1_ar1.txt", p.console.transcript));
    // A converged fit of the true orders: the estimate is listed and no verdict line is given.
    EXPECT_NE(p.console.transcript.find("    THE COEFFICIENTS OF THE ESTIMATED MODEL\n\n"
                                        "    The fitted model is ARMA(1, 0)\n\n"),
              std::string::npos);
    EXPECT_EQ(testing::listedVerdict(p.console.transcript), "");
    const ArmaModel& e = p.state.estimatedModel;
    EXPECT_NEAR(e.alpha[1], -0.5, 1e-3);
    EXPECT_NEAR(e.varEpsilon, 0.75, 1e-3);
    EXPECT_EQ(e.mu[0], 1.0);
    EXPECT_TRUE(e.estimateMade);
    EXPECT_TRUE(e.parametersSet);
    // The fit found the roots, once: they are those of the coefficients.
    ASSERT_TRUE(e.rootsReady);
    EXPECT_NEAR(e.poles[1].re, 0.5, 1e-3);
    EXPECT_EQ(p.state.specifiedModel.sampleRate, 1);
    EXPECT_EQ(p.state.specifiedModel.bandLimitDegrees, 180.0);
    // The sampling integrates the model's spectrum itself: no spectrum is drawn or held for it.
    EXPECT_FALSE(p.state.specifiedModel.spectrumHeld);
    EXPECT_FALSE(p.state.specifiedModel.contaminated);
    EXPECT_EQ(p.state.sampling.rate, 1);
    EXPECT_EQ(p.state.sampling.lags, 2);
    EXPECT_TRUE(p.state.sampling.sampled);
    EXPECT_FALSE(p.state.sampling.contaminated);
    EXPECT_EQ(testing::filedVerdict(resultsFileText(p.state.specifiedModel, p.state.estimatedModel,
                                                    p.state.sampling)),
              "");
}

TEST(SamplingDialog, RateThreeWithContamination) {
    ScriptedProgram p;
    prepare(p);
    p.type({"3", "2", "1", "y", "0.25", ""});
    runSampling(p);
    const std::string& t = p.console.transcript;
    EXPECT_TRUE(matchesGolden("dialogs/sampling_rate3_arma21_contaminated.txt", t));
    EXPECT_NE(t.find("    Do you wish to add a white-noise contamination to the process Y/N?\n"
                     "    Specify the contamination as a fraction of the variance of the process,\n"
                     "    from 0 to 1\n"
                     "    The number of iterations was "),
              std::string::npos);
    EXPECT_NE(t.find("    The variance of the white-noise contamination: 0.3333\n\n"),
              std::string::npos);
    // The contamination belongs to the sampled data alone; the specified model is not changed.
    const ArmaModel& s = p.state.specifiedModel;
    EXPECT_EQ(s.sampleRate, 3);
    EXPECT_EQ(s.bandLimitDegrees, 60.0);
    EXPECT_FALSE(s.contaminated);
    EXPECT_EQ(s.noiseVariance, 0.0);
    const SampledProcess& d = p.state.sampling;
    EXPECT_EQ(d.rate, 3);
    EXPECT_EQ(d.lags, 4);
    EXPECT_TRUE(d.contaminated);
    EXPECT_EQ(d.contaminationFraction, 0.25);
    EXPECT_NEAR(d.contaminationVariance, 0.25 * 4.0 / 3.0, 1e-12);
    EXPECT_NEAR(d.autocorrelations[0], 1.25, 1e-12);
    const ArmaModel& e = p.state.estimatedModel;
    EXPECT_EQ(e.arOrder, 2);
    EXPECT_EQ(e.maOrder, 1);
    EXPECT_TRUE(e.parametersSet);
}

// The contaminated AR(1) of RateThreeWithContamination fitted with an ARMA(2, 1) has an
// explosive autoregressive root. Reference: mpmath at 30 digits, the band-limited AR(1)
// spectrum integrated over [0, pi] for the lags 0, 1/3, ..., 1 (1.25 at lag 0), gives
// alpha = (1, 0.72114, -1.10925) with roots 0.75265 and -1.47379, while the filtered process
// has D(pi) = 0.088 > 0: a factor exists, the fit converges, the estimate is not stationary.
// Its results file keeps the coefficients and roots but lists no autocovariances.
TEST(SamplingDialog, NonStationaryEstimateInTheResultsFile) {
    ScriptedProgram p;
    prepare(p);
    p.type({"3", "2", "1", "y", "0.25", ""});
    runSampling(p);
    EXPECT_EQ(testing::listedVerdict(p.console.transcript),
              "    The estimated autoregressive operator is not stationary.\n");
    ArmaModel& e = p.state.estimatedModel;
    e.gamma.fill(7.0);
    const std::string text = resultsFileText(p.state.specifiedModel, e, p.state.sampling);
    const std::string estimatedBlock = text.substr(text.find("THE PARAMETERS THE ESTIMATED"));
    EXPECT_EQ(testing::filedVerdict(text),
              "      The estimated autoregressive operator is not stationary.\n");
    EXPECT_NE(estimatedBlock.find("\n\n      The sample rate is 3\n"
                                  "      The fitted model is ARMA(2, 1)\n"
                                  "      The white-noise contamination is 0.2500 of the "
                                  "variance of the process\n\n      varEpsilon = "),
              std::string::npos)
        << estimatedBlock;
    EXPECT_NE(estimatedBlock.find("    The Autocovariances\n\n      The estimated model is not "
                                  "stationary: it has no autocovariances.\n\n"
                                  "    The Autoregressive Parameters\n"),
              std::string::npos)
        << estimatedBlock;
    EXPECT_EQ(estimatedBlock.find("gamma["), std::string::npos);
    EXPECT_NE(estimatedBlock.find("      alpha[2] ="), std::string::npos);
    EXPECT_NE(estimatedBlock.find("      pole(2).modu = "), std::string::npos);
    EXPECT_NE(estimatedBlock.find("      zero[1].re = "), std::string::npos);
    EXPECT_EQ(e.gamma[0], 7.0);  // nothing was computed for it
}

// The data of an earlier contaminated sampling are replaced, contamination and all.
TEST(SamplingDialog, NoContaminationReplacesAnEarlierOne) {
    ScriptedProgram p;
    prepare(p);
    p.state.sampling.contaminated = true;
    p.state.sampling.contaminationFraction = 0.5;
    p.state.sampling.contaminationVariance = 0.7;
    p.type({"2", "1", "1", "n", ""});
    runSampling(p);
    EXPECT_FALSE(p.state.sampling.contaminated);
    EXPECT_EQ(p.state.sampling.contaminationVariance, 0.0);
    EXPECT_FALSE(p.state.specifiedModel.contaminated);
    EXPECT_EQ(p.console.transcript.find("contamination: "), std::string::npos);
    EXPECT_NE(p.console.transcript.find("    The variance of the specified process: 1.3333\n\n\n"
                                        "    Denominator Coefficients\n"),
              std::string::npos);
}

TEST(SamplingDialog, ContaminationOfZeroIsListed) {
    ScriptedProgram p;
    prepare(p);
    p.type({"2", "1", "0", "y", "0", ""});
    runSampling(p);
    EXPECT_TRUE(p.state.sampling.contaminated);
    EXPECT_EQ(p.state.sampling.contaminationVariance, 0.0);
    EXPECT_NE(
        p.console.transcript.find("    The variance of the white-noise contamination: 0.0000\n"),
        std::string::npos);
}

TEST(SamplingDialog, WhiteNoiseEstimateSamplesTwoLags) {
    for (const char* contamination : {"n", "0.5"}) {
        ScriptedProgram p;
        prepare(p);
        if (std::string(contamination) == "n") {
            p.type({"4", "0", "0", "n", ""});
        } else {
            p.type({"4", "0", "0", "y", contamination, ""});
        }
        runSampling(p);
        const ArmaModel& e = p.state.estimatedModel;
        const double lagZero = std::string(contamination) == "n" ? 1.0 : 1.5;
        EXPECT_EQ(p.console.transcript.find("iterations"), std::string::npos);
        EXPECT_NEAR(e.varEpsilon, lagZero, 1e-12) << contamination;
        EXPECT_EQ(e.alpha[0], 1.0);
        EXPECT_EQ(e.mu[0], 1.0);
        EXPECT_EQ(p.state.sampling.lags, 1);
        EXPECT_GT(p.state.sampling.autocorrelations[1], 0.9);  // lag 1/4 of a smooth process
    }
}

TEST(SamplingDialog, RatesAndOrdersOutOfRangeAreAskedAgain) {
    ScriptedProgram p;
    prepare(p);
    p.type({"9", "0", "8", "9", "8", "12", "0", "n", ""});
    runSampling(p);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    Choose the sample rate, a whole number from 1 to 8\n"
                     "[BEEP]    This integer exceeds 8! (Try again).\n"
                     "[BEEP]    This integer is less than 1! (Try again).\n\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("    What is the order p of the autoregressive operator (0 to 8)?\n"
                     "[BEEP]    This integer exceeds 8! (Try again).\n\n"
                     "    What is the order q of the moving-average operator (0 to 8)?\n"
                     "[BEEP]    This integer exceeds 8! (Try again).\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(p.state.specifiedModel.sampleRate, 8);
    EXPECT_EQ(p.state.specifiedModel.bandLimitDegrees, 22.5);
    EXPECT_EQ(p.state.estimatedModel.arOrder, 8);
}

// A unit root (which the model dialog refuses, set here directly) leaves no finite spectrum to
// sample: no model can be fitted; the dialogue says so and goes on.
TEST(SamplingDialog, ModelThatCannotBeFittedIsLeftAbsent) {
    const struct {
        const char* p;
        const char* q;
        const char* line;
    } cases[] = {
        {"2", "0", "    An ARMA(2, 0) model cannot be fitted to these autocorrelations\n"},
        {"1", "1", "    An ARMA(1, 1) model cannot be fitted to these autocorrelations\n"},
    };
    for (const auto& c : cases) {
        ScriptedProgram p;
        prepare(p);
        p.state.specifiedModel.alpha[1] = -1.0;
        ArmaModel& e = p.state.estimatedModel;
        e.alpha[1] = 0.25;
        e.varEpsilon = 2.0;
        p.type({"1", c.p, c.q, "n", ""});
        runSampling(p);
        const std::string& t = p.console.transcript;
        EXPECT_NE(t.find(std::string("    Do you wish to add a white-noise contamination to the "
                                     "process Y/N?\n") +
                         c.line + "\n    THE COEFFICIENTS OF THE SPECIFIED MODEL\n"),
                  std::string::npos)
            << t;
        EXPECT_EQ(t.find("nan"), std::string::npos);
        EXPECT_EQ(t.find("iterations"), std::string::npos);
        EXPECT_FALSE(e.parametersSet);
        EXPECT_FALSE(e.estimateMade);
        EXPECT_FALSE(e.rootsReady);
        EXPECT_EQ(e.alpha[1], 0.25);
        EXPECT_EQ(e.varEpsilon, 2.0);
        EXPECT_EQ(t.substr(t.size() - 8), "[CLEAR]\n");
    }
}

// A likelihood fit that cannot be made says why, on the line under the one that says so. The
// unit root of the specified AR(1) (set directly) puts a pole of the sampled spectrum on the
// circle inside the band.
TEST(SamplingDialog, LikelihoodFitThatCannotBeMadeSaysWhy) {
    ScriptedProgram p;
    prepare(p);
    p.state.fitMethod = FitMethod::Likelihood;
    p.state.specifiedModel.alpha[1] = -1.0;
    p.type({"1", "1", "1", "n", ""});
    runSampling(p);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    An ARMA(1, 1) model cannot be fitted to these autocorrelations\n"
                     "    No start of the likelihood search reached a finite minimum.\n\n"
                     "    THE COEFFICIENTS OF THE SPECIFIED MODEL\n"),
              std::string::npos)
        << t;
    EXPECT_FALSE(p.state.estimatedModel.parametersSet);
}

// The AR(1) 0.7 at rate 1 fitted as an ARMA(2, 1) by likelihood: the sampled process is that
// AR(1), which the orders hold, and the fit is the process itself, alpha = (1, -0.7, 0) and
// mu = (1, 0), with the prediction variance of the unit-variance AR(1), 1 - 0.49 = 0.51 (by
// hand). The search alone ended on the same Q with the factor 1 + L of a zero on the circle
// in both operators, a model of the same spectrum.
TEST(SamplingDialog, ALikelihoodFitAtRateOneIsTheProcessItsOrdersHold) {
    ScriptedProgram p;
    prepare(p);
    p.state.fitMethod = FitMethod::Likelihood;
    ArmaModel& m = p.state.specifiedModel;
    m.alpha[1] = -0.7;
    m.poles[1] = {0.7, 0.0};
    m.polarPoles[1] = {0.0, 0.7};
    ASSERT_TRUE(computeAutocovariances(m, 2));
    p.type({"1", "2", "1", "n", ""});
    runSampling(p);
    const ArmaModel& e = p.state.estimatedModel;
    ASSERT_TRUE(e.parametersSet);
    EXPECT_NEAR(e.alpha[1], -0.7, 1e-15);
    EXPECT_EQ(e.alpha[2], 0.0);
    EXPECT_EQ(e.mu[1], 0.0);
    EXPECT_NEAR(e.varEpsilon, 0.51, 1e-12);
    EXPECT_EQ(testing::listedVerdict(p.console.transcript).find("common factor"),
              std::string::npos);
}

// The AR(2) of poles 0.999 at 30 degrees at rate 6 with a contamination of 0.9, fitted as an
// ARMA(4, 4) by likelihood: a pole pair of the fit, 0.80790 +- 0.52125i, and a zero pair within
// 1e-5 of it cancel. The listing and the results file name the common factor.
TEST(SamplingDialog, CommonFactorOfALikelihoodFitIsNamed) {
    ScriptedProgram p;
    prepare(p);
    p.state.fitMethod = FitMethod::Likelihood;
    ArmaModel& m = p.state.specifiedModel;
    m.arOrder = 2;
    m.arPairs = 1;
    m.alpha[1] = -2.0 * 0.999 * std::cos(std::numbers::pi / 6);
    m.alpha[2] = 0.999 * 0.999;
    computeModelRoots(m);
    ASSERT_TRUE(computeAutocovariances(m, 2));
    p.type({"6", "4", "4", "y", "0.9", ""});
    runSampling(p);
    const ArmaModel& e = p.state.estimatedModel;
    ASSERT_TRUE(e.parametersSet);
    const std::string line =
        "The estimate has a common factor: it is an ARMA(2, 2) model in disguise.\n";
    EXPECT_EQ(testing::listedVerdict(p.console.transcript), "    " + line);
    ArmaModel estimate = e;
    EXPECT_EQ(testing::filedVerdict(resultsFileText(m, estimate, p.state.sampling)),
              "      " + line);
}

// The sampled autocorrelations are integrals of the model's spectrum: they do not depend on the
// frame, nor on whether the page dialog has run.
TEST(SamplingDialog, SampledDataDoNotDependOnTheFrame) {
    ScriptedProgram p;
    prepare(p);
    p.type({"2", "1", "1", "n", ""});
    runSampling(p);
    const RealVector withFrame = p.state.sampling.autocorrelations;

    ScriptedProgram q;
    prepare(q);
    q.state.screenFrame = PageLayout{};
    q.type({"2", "1", "1", "n", ""});
    runSampling(q);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(q.state.sampling.autocorrelations[i], withFrame[i]);
}

// The road of a typical experiment: an AR(2) with a zero, specified through choice 2, sampled
// at rate 3 and fitted with an ARMA(2, 1); the results file lists both models.
TEST(SamplingDialog, ResultsFileOfAnAr2WithAZeroSampledAtRateThree) {
    ScriptedProgram p({"n", "6"});
    ASSERT_EQ(p.runDialogue([](ProgramState& s) { specifyPageParameters(s); }), -1);
    p.type({"y", "y", "2", "1", "45", "0.8", "", "", "y", "n", "y", "1", "-0.5", "", "", "", ""});
    ASSERT_EQ(p.runDialogue([](ProgramState& s) {
        specifyAndListModel(s.console, s.specifiedModel, s.estimatedModel);
    }),
              -1);
    p.console.transcript.clear();
    p.type({"3", "2", "1", "n", ""});
    runSampling(p);
    EXPECT_TRUE(matchesGolden("dialogs/sampling_rate3_arma21.txt", p.console.transcript));
    const std::string text =
        resultsFileText(p.state.specifiedModel, p.state.estimatedModel, p.state.sampling);
    EXPECT_TRUE(matchesGolden("dialogs/results_ar2_ma1_rate3_arma21.txt", text));
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_TRUE(p.state.estimatedModel.rootsReady);
}

}  // namespace
}  // namespace kaldervine
