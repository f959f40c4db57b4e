// The Gauss rule of a discrete measure held to the measure itself: its moments of every degree
// up to 2n - 1, summed over the measure's own points in extended precision, for a flat measure,
// one peaked a thousand times narrower than its span, and one of fewer points than nodes.
#include "numerics/quadrature/measure_gauss_rule.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kaldervine {
namespace {

constexpr int kNodes = 12;

struct Measure {
    std::string name;
    std::vector<double> points;
    std::vector<double> weights;
};

// m equally spaced points on [-1, 1] with weights density(x).
template <typename Density>
Measure measureOf(const std::string& name, int m, Density density) {
    Measure measure{name, {}, {}};
    for (int k = 0; k < m; ++k) {
        const double x = -1.0 + 2.0 * (k + 0.5) / m;
        measure.points.push_back(x);
        measure.weights.push_back(density(x));
    }
    return measure;
}

long double momentOf(const Measure& measure, int degree) {
    long double sum = 0.0L;
    for (std::size_t k = 0; k < measure.points.size(); ++k)
        sum += measure.weights[k] * std::pow(static_cast<long double>(measure.points[k]), degree);
    return sum;
}

TEST(MeasureGaussRule, IntegratesEveryPolynomialOfDegreeBelowTwiceItsNodesAsTheMeasure) {
    const std::vector<Measure> measures = {
        measureOf("flat", 300, [](double) { return 1.0; }),
        // A Lorentzian peak of half-width 1e-3 at 0.3, resolved by 20,000 points: the sharpest
        // shape the likelihood fit's rule compresses.
        measureOf("peaked", 20000,
                  [](double x) { return 1.0 / ((x - 0.3) * (x - 0.3) + 1e-6) + 1e-3; }),
        measureOf("five points", 5, [](double x) { return 1.0 + x * x; }),
    };
    for (const Measure& measure : measures) {
        const int m = static_cast<int>(measure.points.size());
        std::array<double, kNodes> nodes{};
        std::array<double, kNodes> weights{};
        MeasureGaussSpace space;
        const int count = measureGaussRule(measure.points.data(), measure.weights.data(), m, kNodes,
                                           nodes.data(), weights.data(), space);
        ASSERT_EQ(count, std::min(m, kNodes)) << measure.name;
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            EXPECT_GT(weights[at], 0.0) << measure.name;
            EXPECT_GE(nodes[at], -1.0) << measure.name;
            EXPECT_LE(nodes[at], 1.0) << measure.name;
            if (i > 0) {
                EXPECT_LT(nodes[at - 1], nodes[at]) << measure.name;
            }
        }
        const long double mass = momentOf(measure, 0);
        for (int degree = 0; degree < 2 * count; ++degree) {
            long double rule = 0.0L;
            for (int i = 0; i < count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                rule += weights[at] * std::pow(static_cast<long double>(nodes[at]), degree);
            }
            // Relative to the mass: |x| <= 1, so every moment is at most the mass.
            EXPECT_NEAR(static_cast<double>((rule - momentOf(measure, degree)) / mass), 0.0, 1e-13)
                << measure.name << " degree " << degree;
        }
    }
}

}  // namespace
}  // namespace kaldervine
