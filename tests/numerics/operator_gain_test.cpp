// The squared gain evaluated directly on the unit circle, against references at 50 digits.
#include "numerics/operator_gain.h"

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

}  // namespace
}  // namespace kaldervine
