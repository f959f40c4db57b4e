// The squared gain as a product over the roots: at the peaks of the sharpest autoregression the
// program takes, against mpmath, and refused for a cluster of roots.
#include "numerics/roots/factored_gain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

struct GainCase {
    double w;  // radians
    long double squaredGain;
};

// |alpha(e^iw)|^2 of testing::sharpestAutoregression() (poles 0.9999 at 0, +-7, +-21, ...,
// +-161 degrees) from its 64-bit coefficients, by mpmath at 50 digits: at its real pole, near
// the pole at 7 degrees, between peaks, near the pole at 161 degrees and at pi.
const GainCase kCases[] = {
    {0.0, 3.721442615669729620612e-9L},
    {0.12217304763960307, 9.229905381439626165652e-9L},
    {0.5, 0.09941927984989477328592L},
    {1.5707963267948966, 0.121423602873719554586L},
    {2.8099800957108703, 0.001341106373686397762526L},
    {3.141592653589793, 31460.07600831876845429L},
};

TEST(FactoredGain, TheSharpestAutoregressionAtItsPeaksAndBetween) {
    const ArmaModel sharp = testing::sharpestAutoregression();
    FactoredGain gain;
    ASSERT_TRUE(factorGain(sharp.alpha, sharp.arOrder, gain));
    for (const GainCase& c : kCases) {
        const long double w = c.w;
        const long double found = factoredSquaredGain(gain, std::cos(w), std::sin(w));
        EXPECT_LT(std::fabs(found - c.squaredGain), 1e-12L * c.squaredGain) << c.w;
    }
}

// (1 - 0.95 B)^8: its eightfold pole is resolved to some 1e-2 in extended precision (the 64-bit
// coefficients determine it no better), so the product of its factors is far from the gain.
TEST(FactoredGain, RefusesAClusterOfRoots) {
    ArmaModel cluster = testing::makeModel({1.0}, {1.0});
    for (int k = 0; k < 8; ++k) testing::multiplyRealPole(cluster, 0.95);
    FactoredGain gain;
    EXPECT_FALSE(factorGain(cluster.alpha, cluster.arOrder, gain));
}

// alpha of a candidate of that autoregression at rate 7 fitted as contaminated ARMA(8, 8), as the
// polish rebuilt a rule around it: seven roots within 5 degrees of 1, some 2e-5 from the circle.
// Its product differs from the gain by tens of per cent at its dips (1e-29 of its largest value)
// and by a few 1e-6 where the gain is 1e-11 of it: not the density's agreement, but within the
// 1e-3 that placing a rule's nodes asks, wherever the gain is at least 1e-16 of its largest.
TEST(FactoredGain, AClusteredShapeAgreesAboveItsDips) {
    const RealVector alpha{1.0,
                           -7.8856625703630412,
                           27.212008703061112,
                           -53.672015187084206,
                           66.178166085565877,
                           -52.234494162825968,
                           25.773421286485469,
                           -7.268362716530647,
                           0.89693856169140984};
    FactoredGain gain;
    ASSERT_TRUE(gainFactors(alpha, 8, gain));
    EXPECT_FALSE(factorsAgree(alpha, gain, kFactoredAgreement));
    EXPECT_FALSE(factorsAgreeAbove(alpha, gain, 1e-3L, 0.0L));    // at the dips too
    EXPECT_FALSE(factorsAgreeAbove(alpha, gain, 1e-6L, 1e-16L));  // a few 1e-6 above the floor
    EXPECT_TRUE(factorsAgreeAbove(alpha, gain, 1e-3L, 1e-16L));
}

}  // namespace
}  // namespace kaldervine
