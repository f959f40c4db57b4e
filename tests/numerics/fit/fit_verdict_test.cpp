// The verdict on estimates with known faults: each check alone on a model built to fail only
// it, the silence of valid fits (the estimation's known-answer cases), and the text with
// the indentation of the listing and of the results file.
#include "numerics/fit/fit_verdict.h"

#include <gtest/gtest.h>

#include <string>

#include "numerics/fit/estimation.h"
#include "support/model_fixtures.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::makeModel;
using testing::realVector;

// The ARMA(1, 1) with alpha = (1, -0.5), mu = (1, 0.4): by the textbook formulas its variance
// is varEpsilon (1 + 2 phi theta + theta^2) / (1 - phi^2) = 2.08 varEpsilon, so
// varEpsilon = 25/52 gives the autocorrelations 1, 9/13, 9/26 as autocovariances.
ArmaModel validArma11() {
    ArmaModel model = makeModel({1.0, -0.5}, {1.0, 0.4});
    model.varEpsilon = 25.0 / 52.0;
    model.parametersSet = true;
    return model;
}

// Sampled data of autocorrelations c(0..).
SampledProcess dataOf(const RealVector& c) {
    SampledProcess data;
    data.sampled = true;
    data.lags = 3;
    data.autocorrelations = c;
    return data;
}

const RealVector kArma11Data = realVector({1.0, 9.0 / 13.0, 9.0 / 26.0, 9.0 / 52.0});

const std::string kNotConverged = "The fit did not converge in 10 iterations.";
const std::string kNotStationary = "The estimated autoregressive operator is not stationary.";
const std::string kNotInvertible = "The estimated moving-average operator is not invertible.";
const std::string kNotReproduced = "The estimate does not reproduce the sampled autocorrelations.";

const std::string kCommonAr10 =
    "The estimate has a common factor: it is an ARMA(1, 0) model in disguise.";

std::string joined(const FitVerdict& verdict) {
    return verdictText(verdict, "");
}

TEST(JudgeFit, EachCheckOnAModelThatFailsOnlyIt) {
    ArmaModel notConverged = validArma11();
    notConverged.fit = {10, false, true};
    ArmaModel noFactor = validArma11();
    noFactor.fit = {10, false, false};
    // mu = (1, 2.5) with varEpsilon 0.16 times 25/52 has the same autocovariances as
    // mu = (1, 0.4): the zero reflected outside the unit circle.
    ArmaModel notInvertible = validArma11();
    notInvertible.mu[1] = 2.5;
    notInvertible.varEpsilon = 0.16 * 25.0 / 52.0;
    RealVector wrongShape = kArma11Data;
    wrongShape[2] = 9.0 / 26.0 + 1e-5;
    RealVector withinTolerance = kArma11Data;
    withinTolerance[2] = 9.0 / 26.0 + 1e-7;
    // A unit root: no autocovariances, so none are compared with the data.
    ArmaModel notStationary = validArma11();
    notStationary.alpha[1] = -1.0;
    ArmaModel negativeVariance = makeModel({1.0, -1.5}, {1.0});
    negativeVariance.varEpsilon = -1.25;
    negativeVariance.fit.factorExists = false;
    const RealVector negativeData = realVector({1.0, 1.5});
    // (1 - 0.7 L)(1 - 0.4 L) over 1 - 0.4 L is the AR(1) 0.7, whose autocorrelations are 0.7^k:
    // it reproduces them, and its one line names the common factor.
    ArmaModel commonFactor = makeModel({1.0, -1.1, 0.28}, {1.0, -0.4});
    commonFactor.varEpsilon = 0.51;
    commonFactor.parametersSet = true;
    const RealVector ar1Data = realVector({1.0, 0.7, 0.49, 0.343});
    const struct {
        const char* what;
        ArmaModel model;
        RealVector data;
        std::string lines;
    } cases[] = {
        {"valid ARMA(1, 1)", validArma11(), kArma11Data, ""},
        {"not converged", notConverged, kArma11Data, kNotConverged + "\n"},
        {"no factor", noFactor, kArma11Data,
         kNotConverged + "\nNo ARMA(1, 1) model has these autocorrelations: the estimate is "
                         "the last iterate.\n"},
        {"zero outside the circle", notInvertible, kArma11Data, kNotInvertible + "\n"},
        {"lag 2 off by 1e-5", validArma11(), wrongShape, kNotReproduced + "\n"},
        {"lag 2 off by 1e-7", validArma11(), withinTolerance, ""},
        {"unit root", notStationary, kArma11Data, kNotStationary + "\n"},
        {"autoregression with a negative variance", negativeVariance, negativeData,
         "No ARMA(1, 0) model has these autocorrelations: the estimated variance is negative.\n" +
             kNotStationary + "\n"},
        {"common factor", commonFactor, ar1Data, kCommonAr10 + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(judgeFit(c.model, dataOf(c.data))), c.lines) << c.what;
}

// The estimation's own edge cases come out converged, with a factor, and reproduce their data.
TEST(JudgeFit, ValidFitsOfTheEstimationAreSilent) {
    const double c1 = 9.0 / 13, c2 = 9.0 / 26;
    const struct {
        std::int16_t p, q;
        RealVector c;
    } cases[] = {
        {0, 1, realVector({1, 0.4})},
        {1, 0, realVector({1, 0.5, 0.25})},
        {1, 1, realVector({1, c1, c2, c2 / 2})},
        // The same with a contamination of 0.25 at lag 0: still an ARMA(1, 1), fitted exactly.
        {1, 1, realVector({1.25, c1, c2, c2 / 2})},
        {1, 0, realVector({1, c1, c2})},
        {0, 0, realVector({1.3, 0.2})},
    };
    for (const auto& c : cases) {
        ArmaModel model = makeModel({1.0}, {1.0});
        model.arOrder = c.p;
        model.maOrder = c.q;
        ASSERT_TRUE(estimateMisspecifiedModel(c.p, c.q, c.c, model.varEpsilon, model.mu,
                                              model.alpha, model.fit));
        const FitVerdict verdict = judgeFit(model, dataOf(c.c));
        EXPECT_EQ(verdict.count, 0) << c.p << c.q << joined(verdict);
    }
}

// |c(1)| > 1/2 has no MA(1): whatever the tenth iterate is, it cannot match the data.
TEST(JudgeFit, UnreachableMovingAverage) {
    ArmaModel model = makeModel({1.0}, {1.0, 0.0});
    const RealVector c = realVector({1.0, 0.6});
    ASSERT_TRUE(
        estimateMisspecifiedModel(0, 1, c, model.varEpsilon, model.mu, model.alpha, model.fit));
    const std::string text = joined(judgeFit(model, dataOf(c)));
    EXPECT_EQ(text.find(kNotConverged + "\nNo ARMA(0, 1) model has these autocorrelations: the "
                                        "estimate is the last iterate.\n"),
              0u)
        << text;
    EXPECT_NE(text.find(kNotReproduced + "\n"), std::string::npos) << text;
}

// A likelihood fit's zero on the circle that a pole cancels is no zero of the model: the
// verdict names the common factor instead. A zero on the circle that nothing cancels is named.
TEST(JudgeFit, LikelihoodFitWithACancelledZeroOnTheCircle) {
    ArmaModel cancelled = makeModel({1.0, 0.3, -0.7}, {1.0, 1.0 - 1e-6});
    cancelled.alpha[1] = 0.3 - 1e-6;
    cancelled.alpha[2] = -0.7 * (1.0 - 1e-6);
    ArmaModel uncancelled = makeModel({1.0, -1.2, 0.5}, {1.0, 1.0 - 1e-6});
    for (ArmaModel* model : {&cancelled, &uncancelled}) {
        model->parametersSet = true;
        model->fit.byLikelihood = true;
        model->fit.zeroOnUnitCircle = true;
    }
    EXPECT_EQ(joined(judgeFit(cancelled, SampledProcess{})), kCommonAr10 + "\n");
    EXPECT_EQ(joined(judgeFit(uncancelled, SampledProcess{})),
              "A zero of the estimate lies on the unit circle.\n");
}

TEST(VerdictText, EachLineAfterItsIndentation) {
    FitVerdict verdict;
    verdict.lines[0] = "first.";
    verdict.lines[1] = "second.";
    verdict.count = 2;
    EXPECT_EQ(verdictText(verdict, "    "), "    first.\n    second.\n");
    EXPECT_EQ(verdictText(verdict, "      "), "      first.\n      second.\n");
    EXPECT_EQ(verdictText(FitVerdict{}, "    "), "");
}

}  // namespace
}  // namespace kaldervine
