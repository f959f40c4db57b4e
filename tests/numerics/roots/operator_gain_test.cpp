// The squared gain evaluated directly on the unit circle, against references at 50 digits.
#include "numerics/roots/operator_gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

constexpr long double kRelative = 1e-17L;

// References: |sum c(k) e^(ikw)|^2 in mpmath at 50 digits, c taken as the 64-bit values.
TEST(SquaredGain, MatchesHighPrecisionReferences) {
    const long double pi = std::numbers::pi_v<long double>;
    const struct {
        std::initializer_list<double> c;
        long double w;
        long double gain;
    } cases[] = {
        {{1, -1.5588457268119895, 0.81}, 0.0L, 0.06307846894059782751535304L},
        {{1, -1.5588457268119895, 0.81}, pi / 6, 0.009099999999999996531873327L},
        {{1, -1.5588457268119895, 0.81}, pi, 11.34912153105940227206265L},
        {{1, 0.5, 0.25, 0.125}, 1.0L, 1.529681879459858022897356L},
    };
    for (const auto& t : cases) {
        const RealVector c = testing::realVector(t.c);
        const auto n = static_cast<std::int16_t>(t.c.size() - 1);
        EXPECT_NEAR(squaredGain(c, n, t.w), t.gain, kRelative * 1e2L * t.gain) << t.w;
    }
}

// 1 - phi z with phi = 1 - 1e-9: the gain at 0 is (1 - phi)^2 exactly, where the lag products
// 1 + phi^2 - 2 phi cancel to nothing.
TEST(SquaredGain, KeepsATinyGainNearAUnitRoot) {
    const double phi = 1.0 - 1e-9;
    const long double delta = 1.0L - phi;
    EXPECT_NEAR(squaredGain(testing::realVector({1, -phi}), 1, 0.0L), delta * delta,
                kRelative * delta * delta);
}

// The expansion of prod (1 - r z) over real roots r, as the entry forms build it, and the roots.
struct RealRootOperator {
    RealVector c{};
    ComplexVector roots{};
};

RealRootOperator fromRealRoots(std::initializer_list<double> roots) {
    RealRootOperator op;
    op.c[0] = 1.0;
    int n = 0;
    for (double r : roots) {
        ++n;
        op.roots[n] = {r, 0.0};
        for (int k = n; k >= 1; --k) op.c[k] -= r * op.c[k - 1];
    }
    return op;
}

RealRootOperator repeatedRoot(double r, int n) {
    RealRootOperator op;
    op.c[0] = 1.0;
    for (int m = 1; m <= n; ++m) {
        op.roots[m] = {r, 0.0};
        for (int k = m; k >= 1; --k) op.c[k] -= r * op.c[k - 1];
    }
    return op;
}

// 25 roots at 0.5 (or -0.5): coefficients of modulus up to 5.2e6 whose moduli sum to 1.5^25 =
// 25251, against a gain of 0.5^25 = 3e-8 at the peak, where plain Horner's rule keeps only
// about 1e-10 of it. The coefficients C(25, k) (+-0.5)^k are exact in 64 bits, so the
// references are (1.25 -+ cos w)^25 in mpmath at 50 digits.
TEST(SquaredGain, KeepsItsAccuracyUnderARootOfMultiplicity25) {
    constexpr long double kCompensated = 1e-15L;
    const long double pi = std::numbers::pi_v<long double>;
    const struct {
        long double w;
        long double gain;
    } cases[] = {
        {0.0L, 8.881784197001252323389053e-16L},
        {0.001L, 8.882228296832397639715485e-16L},
        {0.05L, 1.006098515413227860825673e-15L},
        {0.3L, 5.409523074083546928377072e-14L},
    };
    const RealRootOperator atHalf = repeatedRoot(0.5, 25);
    const RealRootOperator atMinusHalf = repeatedRoot(-0.5, 25);
    for (const auto& t : cases) {
        EXPECT_NEAR(squaredGain(atHalf.c, 25, t.w), t.gain, kCompensated * t.gain) << t.w;
        EXPECT_NEAR(squaredGain(atMinusHalf.c, 25, pi - t.w), t.gain, kCompensated * t.gain)
            << "pi - " << t.w;
    }
}

// Only a root on the unit circle to working precision leaves the gain within rounding of 0;
// operators with roots near it, or crowded at one point, keep their gain.
TEST(GainClearOfZero, RefusesOnlyRootsOnTheUnitCircle) {
    RealRootOperator pairOnCircle;  // 1 - z + z^2: roots e^(+-i pi/3)
    pairOnCircle.c = testing::realVector({1, -1, 1});
    pairOnCircle.roots[1] = {0.5, std::sqrt(0.75)};
    pairOnCircle.roots[2] = {0.5, -std::sqrt(0.75)};
    RealRootOperator crowded;  // 25 poles at 0.6 -+ 0.3i and 0.6, as the polar form builds them
    crowded.c[0] = 1.0;
    for (int k = 0; k < 12; ++k) {
        for (int i = 2 * k + 2; i >= 1; --i) {
            crowded.c[i] += -1.2 * crowded.c[i - 1] + (i >= 2 ? 0.45 * crowded.c[i - 2] : 0.0);
        }
        crowded.roots[2 * k + 1] = {0.6, 0.3};
        crowded.roots[2 * k + 2] = {0.6, -0.3};
    }
    for (int i = 25; i >= 1; --i) crowded.c[i] -= 0.6 * crowded.c[i - 1];
    crowded.roots[25] = {0.6, 0.0};
    const struct {
        const char* what;
        RealRootOperator op;
        std::int16_t n;
        bool clear;
    } cases[] = {
        {"phi = 1 - 1e-9", fromRealRoots({1.0 - 1e-9}), 1, true},
        {"phi = -(1 - 1e-9)", fromRealRoots({-(1.0 - 1e-9)}), 1, true},
        {"(1 - 0.5 z)^20", repeatedRoot(0.5, 20), 20, true},
        {"(1 - 0.5 z)^25", repeatedRoot(0.5, 25), 25, true},
        {"25 poles crowded at 0.6 -+ 0.3i", crowded, 25, true},
        {"a root at 1", fromRealRoots({1.0}), 1, false},
        {"a root at -1 among others", fromRealRoots({0.5, -1.0, 0.3}), 3, false},
        {"a pair on the circle at 60 degrees", pairOnCircle, 2, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gainClearOfZero(c.op.c, c.n, c.op.roots), c.clear) << c.what;
    }
}

}  // namespace
}  // namespace kaldervine
