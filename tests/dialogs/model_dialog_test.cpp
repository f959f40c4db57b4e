// The model dialog as a user meets it: both operators through the entry forms, the echo, the
// listing of choice 2, and the flags that mark the model specified and the estimate absent.
#include "dialogs/model_dialog.h"

#include <gtest/gtest.h>

#include "support/golden_text.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::matchesGolden;
using testing::ScriptedProgram;

void specifyAndList(ScriptedProgram& p) {
    EXPECT_EQ(p.runDialogue([](ProgramState& s) {
        specifyAndListModel(s.console, s.specifiedModel, s.estimatedModel);
    }),
              -1);
    EXPECT_TRUE(p.console.typedLines.empty());
}

TEST(SpecifyAndListModel, WhiteNoise) {
    ScriptedProgram p({"n", "n", "", ""});
    specifyAndList(p);
    EXPECT_EQ(p.console.transcript,
              "[CLEAR]\n\n    SPECIFY AN AUTOREGRESSIVE MODEL\n\n"
              "    Are there any poles Y/N?\n\n"
              "    Are there any zeros Y/N?\n"
              "    Denominator Coefficients\n\n    alpha(0) =   1.0000\n\n"
              "    Denominator Cartesian Roots\n\n\n"
              "    Denominator Polar Roots\n\n\n"
              "    Numerator Coefficients\n\n    mu(0) =   1.0000\n\n"
              "    Numerator Cartesian Roots\n\n\n"
              "    Numerator Polar Roots\n\n\n"
              "    Press <RETURN> to continue\n"
              "[CLEAR]\n"
              "[CLEAR]\n\n    THE COEFFICIENTS OF THE UNDERLYING MODEL\n\n"
              "    The white-noise forcing function has unit variance\n\n"
              "    Denominator Coefficients\n\n    alpha(0) =   1.0000\n\n"
              "    Numerator Coefficients\n\n    mu(0) =   1.0000\n\n"
              "    The Leading Autocovariances\n\n"
              "    gamma(0) =   1.0000\n    gamma(1) =   0.0000\n\n"
              "    Press <RETURN> to continue\n");
    const ArmaModel& m = p.state.specifiedModel;
    EXPECT_EQ(m.arOrder, 0);
    EXPECT_EQ(m.maOrder, 0);
    EXPECT_TRUE(m.parametersSet);
    EXPECT_TRUE(m.rootsReady);
}

TEST(SpecifyAndListModel, PolarPolesAndCartesianZero) {
    ScriptedProgram p(
        {"y", "y", "2", "1", "30", "0.9", "", "", "y", "n", "y", "1", "0.5", "", "", "", ""});
    specifyAndList(p);
    EXPECT_TRUE(matchesGolden("dialogs/model_ar2_ma1.txt", p.console.transcript));
    const ArmaModel& m = p.state.specifiedModel;
    EXPECT_EQ(m.arOrder, 2);
    EXPECT_EQ(m.arPairs, 1);
    EXPECT_EQ(m.maOrder, 1);
    EXPECT_EQ(m.maPairs, 0);
    EXPECT_NEAR(m.alpha[2], 0.81, 1e-12);
    EXPECT_NEAR(m.mu[1], -0.5, 1e-12);
}

// Three poles by coefficients, (1 - 0.5 z)(1 + 0.4 z)(1 - 0.2 z), and one zero: three denominator
// root lines and exactly one numerator root line in each listing.
TEST(SpecifyAndListModel, CoefficientsOfThreePolesAndOneZero) {
    ScriptedProgram p(
        {"y", "n", "n", "3", "1", "-0.3", "-0.18", "0.04", "y", "n", "n", "1", "1", "0.4", "", ""});
    specifyAndList(p);
    const std::string& t = p.console.transcript;
    EXPECT_TRUE(matchesGolden("dialogs/model_ar3_coefficients.txt", t));
    EXPECT_NE(t.find("    Numerator Cartesian Roots\n\n    root[1].re =  -0.4000    root[1].im =   "
                     "0.0000\n\n    Numerator Polar Roots\n\n    zero[1].modu =   0.4000    "
                     "zero[1].argu = 180.0000\n\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("    gamma(5) = "), std::string::npos);
    EXPECT_EQ(t.find("    gamma(6) = "), std::string::npos);
}

// Four pairs of poles 0.9 at 10, 10.5, 11 and 11.5 degrees: gamma(0) near 1.7e10 with a
// badly conditioned system. The digits listed are those of the exact solution for the
// coefficients as stored (tools/autocovariance_reference.py, an exact rational solve).
TEST(SpecifyAndListModel, CrowdedPolesListEveryDigitRight) {
    ScriptedProgram p({"y", "y", "8", "4", "10", "0.9", "10.5", "0.9", "11", "0.9", "11.5", "0.9",
                       "", "", "n", "", ""});
    specifyAndList(p);
    EXPECT_TRUE(matchesGolden("dialogs/model_ar8_crowded.txt", p.console.transcript));
}

// A pair 0.99999 at 0.01 degrees: gamma(0) near 8.2e11, where 64 bits hold no fourth
// decimal; the listing says how many leading digits can be trusted (all but the last).
TEST(SpecifyAndListModel, DigitsBeyondAnyBoundAreMarkedUncertain) {
    ScriptedProgram p({"y", "y", "2", "1", "0.01", "0.99999", "", "", "n", "", ""});
    specifyAndList(p);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    gamma(3) = 8180283"), std::string::npos) << t;
    EXPECT_NE(t.find("\n    Only the first 15 significant digits of each are certain\n\n"
                     "    Press <RETURN> to continue\n"),
              std::string::npos)
        << t;
}

// Eight real poles 0.95 by the polar form: gamma(0) = 3521152263809955677.1 for the
// coefficients as stored (mpmath.lu_solve at 150 digits,
// tools/autocovariance_clustered_reference.py), far beyond what the extended solve settles.
// The listing prints the 64-bit values nearest the exact ones, and the note says which digits
// are right: 15, since gamma(1) = 3520795827589737173.0 is held as ...736960.
TEST(SpecifyAndListModel, EightfoldPoleListsTheExactVariance) {
    std::deque<std::string> lines = {"y", "y", "8", "0"};
    for (int i = 0; i < 8; ++i) lines.push_back("0.95");
    for (const char* line : {"", "", "n", "", ""}) lines.push_back(line);
    ScriptedProgram p(lines);
    specifyAndList(p);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    gamma(0) = 3521152263809955"), std::string::npos) << t;
    EXPECT_NE(t.find("    gamma(1) = 352079582758973"), std::string::npos) << t;
    EXPECT_NE(t.find("\n    Only the first 15 significant digits of each are certain\n"),
              std::string::npos)
        << t;
}

// Six pairs of modulus 0.9999 at 40..45 degrees typed as coefficients (the 64-bit values of
// the pairs multiplied out): gamma(0) = 1819216580878474209.6 and gamma(1) =
// 1342824539142736288.0 (mpmath.lu_solve at 150 digits,
// tools/autocovariance_clustered_reference.py), where the extended solve gave 3.17e13 and a
// gamma(1) above gamma(0).
TEST(SpecifyAndListModel, CrowdedPairsByCoefficientsListTheExactVariance) {
    ScriptedProgram p({"y",
                       "n",
                       "n",
                       "12",
                       "1.0",
                       "-8.842513924100636",
                       "38.57312493253793",
                       "-108.19325781210729",
                       "215.9620799582772",
                       "-321.970909465116",
                       "366.94406288676225",
                       "-321.90651850293204",
                       "215.87570808315485",
                       "-108.12835808424501",
                       "38.542277230907054",
                       "-8.833675388246881",
                       "0.9988006597800492",
                       "n",
                       "",
                       ""});
    specifyAndList(p);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    gamma(0) = 181921658087847"), std::string::npos) << t;
    EXPECT_NE(t.find("    gamma(1) = 134282453914273"), std::string::npos) << t;
    EXPECT_NE(t.find("significant digits of each are certain\n"), std::string::npos) << t;
}

TEST(SpecifyAndListModel, ResetsBothModelsFirst) {
    ScriptedProgram p({"n", "n", "", ""});
    ArmaModel& specified = p.state.specifiedModel;
    ArmaModel& estimated = p.state.estimatedModel;
    specified.sampleRate = 3;
    specified.bandLimitDegrees = 60.0;
    specified.contaminated = true;
    specified.noiseVariance = 0.5;
    estimated.estimateMade = true;
    estimated.parametersSet = true;
    estimated.rootsReady = true;
    specifyAndList(p);
    EXPECT_EQ(specified.sampleRate, 1);
    EXPECT_EQ(specified.bandLimitDegrees, 180.0);
    EXPECT_FALSE(specified.contaminated);
    EXPECT_EQ(specified.noiseVariance, 0.0);
    EXPECT_FALSE(estimated.estimateMade);
    EXPECT_FALSE(estimated.parametersSet);
    EXPECT_FALSE(estimated.rootsReady);
}

// The commands call specifyModel without the reset: the same flags change all the same.
// Stationary operators whose gain is tiny somewhere on the unit circle are accepted as they
// are typed: the spectrum evaluates the gains directly, so only a root on the circle to
// working precision is refused (that check is tested with the gains, and so is (1 - 0.5 z)^25,
// which the stability test of the coefficient form still refuses). By coefficients: AR(1) with
// phi = 1 - 1e-9 and (1 - 0.5 z)^20; by polar roots: 25 poles crowded at 0.6 -+ 0.3i and 0.6.
TEST(SpecifyModel, OperatorsWithTinyGainsAreAccepted) {
    const auto binomialPower = [](int n) {
        std::vector<std::string> lines = {"y", "n", "n", std::to_string(n)};
        double c = 1.0;
        for (int k = 0; k <= n; ++k) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", c);
            lines.push_back(text);
            c *= -0.5 * (n - k) / (k + 1);
        }
        return lines;
    };
    std::vector<std::string> crowded = {"y", "y", "25", "12"};
    for (int k = 0; k < 12; ++k) {
        crowded.push_back("0.6");
        crowded.push_back("-0.3");
    }
    for (const char* line : {"0.6", "", ""}) crowded.push_back(line);
    const struct {
        const char* what;
        std::vector<std::string> poles;
        std::int16_t order;
    } cases[] = {
        {"phi = 1 - 1e-9", {"y", "n", "n", "1", "1", "-0.999999999"}, 1},
        {"(1 - 0.5 z)^20", binomialPower(20), 20},
        {"25 crowded poles", crowded, 25},
    };
    for (const auto& c : cases) {
        std::deque<std::string> lines(c.poles.begin(), c.poles.end());
        for (const char* line : {"n", ""}) lines.push_back(line);
        ScriptedProgram p(lines);
        EXPECT_EQ(p.runDialogue([](ProgramState& s) {
            specifyModel(s.console, s.specifiedModel, s.estimatedModel);
        }),
                  -1)
            << c.what;
        EXPECT_TRUE(p.console.typedLines.empty()) << c.what;
        EXPECT_EQ(p.console.transcript.find("Respecify"), std::string::npos) << c.what;
        EXPECT_EQ(p.state.specifiedModel.arOrder, c.order) << c.what;
    }
}

TEST(SpecifyModel, MarksTheModelSpecifiedAndTheEstimateAbsent) {
    ScriptedProgram p({"y", "y", "1", "0.5", "", "", "n", ""});
    ArmaModel& specified = p.state.specifiedModel;
    ArmaModel& estimated = p.state.estimatedModel;
    specified.varEpsilon = 0.25;
    specified.contaminated = true;
    specified.spectrumHeld = true;
    estimated.estimateMade = true;
    estimated.parametersSet = true;
    estimated.rootsReady = true;
    EXPECT_EQ(p.runDialogue([](ProgramState& s) {
        specifyModel(s.console, s.specifiedModel, s.estimatedModel);
    }),
              -1);
    EXPECT_TRUE(specified.parametersSet);
    EXPECT_TRUE(specified.rootsReady);
    EXPECT_FALSE(specified.contaminated);
    EXPECT_FALSE(specified.spectrumHeld);
    EXPECT_EQ(specified.varEpsilon, 1.0);
    EXPECT_EQ(specified.maOrder, 0);
    EXPECT_EQ(specified.mu[0], 1.0);
    EXPECT_FALSE(estimated.parametersSet);
    EXPECT_FALSE(estimated.rootsReady);
    EXPECT_TRUE(estimated.estimateMade);
    const std::string& t = p.console.transcript;
    EXPECT_EQ(t.substr(t.size() - 8), "[CLEAR]\n");
    EXPECT_NE(
        t.find("    Denominator Polar Roots\n\n    polar[1].modu =   0.5000    pole[1].argu =   "
               "0.0000\n\n"),
        std::string::npos)
        << t;
}

}  // namespace
}  // namespace kaldervine
