// The existence test of a real moving-average factor against autocovariances d(0..q) with known
// answers: those of chosen factors (D = |mu(e^iw)|^2 >= 0, some touching zero), and vectors
// whose D dips below zero, at an end of [0, pi], inside it, or in a dip too narrow for a grid.
#include "numerics/fit/moving_average_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::realVector;

// d(j) = mu(0) mu(j) + ... + mu(q-j) mu(q): the autocovariances of the factor itself.
RealVector factorAutocovariances(const std::vector<double>& mu) {
    RealVector d{};
    const std::size_t q = mu.size() - 1;
    for (std::size_t j = 0; j <= q; ++j) {
        for (std::size_t i = 0; i + j <= q; ++i) d[j] += mu[i] * mu[i + j];
    }
    return d;
}

// The power coefficients of a product of factors.
std::vector<double> product(const std::vector<std::vector<double>>& factors) {
    std::vector<double> result{1.0};
    for (const auto& f : factors) {
        std::vector<double> next(result.size() + f.size() - 1, 0.0);
        for (std::size_t i = 0; i < result.size(); ++i) {
            for (std::size_t j = 0; j < f.size(); ++j) next[i + j] += result[i] * f[j];
        }
        result = next;
    }
    return result;
}

// 1 - 2 cos(theta) z + z^2: a pair of zeros on the unit circle at +-theta degrees, where D
// touches zero with a double root.
std::vector<double> pairOnCircle(double degrees) {
    return {1.0, -2.0 * std::cos(degrees * std::numbers::pi / 180.0), 1.0};
}

TEST(MovingAverageFactorExists, KnownAnswers) {
    // The minima of D quoted below were found with mpmath at 50 digits (a grid of 20001 points
    // on [0, pi], refined by golden-section search).
    const double cos50 = std::cos(50.0 * std::numbers::pi / 180.0);
    const RealVector boundaryOfThree = factorAutocovariances(product({pairOnCircle(40.0),
                                                                      {1.0, 0.5},
                                                                      {1.0, 0.5},
                                                                      {1.0, 0.5},
                                                                      {1.0, -0.7},
                                                                      {1.0, 0.2},
                                                                      {1.0, 0.9}}));
    RealVector belowBoundaryOfThree = boundaryOfThree;
    belowBoundaryOfThree[0] -= 1e-6;
    const struct {
        const char* what;
        RealVector d;
        std::int16_t q;
        bool exists;
    } cases[] = {
        {"MA(1) of mu(1) = 0.5, min D = 0.25 at pi", realVector({1.25, 0.5}), 1, true},
        {"the typical experiment's filtered process, min D = -0.00069 at pi",
         realVector({0.00281, 0.00175}), 1, false},
        {"zero at -1: D = 0 at pi, a double root on the circle", realVector({2.0, 1.0}), 1, true},
        {"just past the zero at -1, min D = -2e-9 at pi", realVector({1.0, 0.5 + 1e-9}), 1, false},
        {"D = (2 cos w - 1)^2, double root at 60 degrees", realVector({3.0, -2.0, 1.0}), 2, true},
        {"D = (2 cos w - 1)^2 - 1e-8, negative only within 6e-5 rad of 60 degrees",
         realVector({3.0 - 1e-8, -2.0, 1.0}), 2, false},
        {"D = (2 cos w - 1)^2 + 1e-8", realVector({3.0 + 1e-8, -2.0, 1.0}), 2, true},
        {"zeros on the circle at +-50 degrees, rounded coefficients",
         realVector({2.0 + 4.0 * cos50 * cos50, -4.0 * cos50, 1.0}), 2, true},
        {"1 + 1.2 cos 2w, min D = -0.2 at 90 degrees, positive at both ends",
         realVector({1.0, 0.0, 0.6}), 2, false},
        {"zeros at -1 and +-100 degrees: D touches zero twice",
         factorAutocovariances(product({{1.0, 1.0}, pairOnCircle(100.0)})), 3, true},
        {"order 8 with zeros on the circle at +-40 degrees", boundaryOfThree, 8, true},
        {"the same with d(0) lowered by 1e-6", belowBoundaryOfThree, 8, false},
        {"(1 + z)^8: D = (2 cos w/2)^16 touches zero very flatly at pi",
         factorAutocovariances(
             product({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}})),
         8, true},
        {"d(k) = 1, k = 0..8: the Dirichlet kernel, min D = -3.7364 at 30.3 degrees",
         realVector({1, 1, 1, 1, 1, 1, 1, 1, 1}), 8, false},
        {"a vanishing d(q) lowers the degree", realVector({1.0, 0.3, 0.0}), 2, true},
        {"no moving average: only d(0) >= 0", realVector({0.5}), 0, true},
        {"no moving average, negative variance", realVector({-0.1}), 0, false},
        {"not finite", realVector({1.0, std::numeric_limits<double>::quiet_NaN()}), 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(movingAverageFactorExists(c.d, c.q), c.exists) << c.what;
    }
}

}  // namespace
}  // namespace kaldervine
