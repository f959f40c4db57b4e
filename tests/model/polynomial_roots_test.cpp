// Roots of real polynomials: known cases, and coefficients rebuilt from the roots found
// for polynomials made from chosen roots.
#include "model/polynomial_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

// Checks the root finder on small polynomials with known answers, then on larger ones that expand
// builds from chosen roots, and last through computeModelRoots on a whole model. A root r here
// belongs to a factor (1 - r z), so 1 - 0.9 z has the root 0.9, not its reciprocal. Found roots
// start at index 1, and their polar form holds degrees in re and the modulus in im.
constexpr double kTight = 1e-12;
// Looser than kTight, since the errors of all the found roots build up in the rebuilt products.
constexpr double kRebuilt = 1e-9;

RealVector coefficients(std::initializer_list<double> values) {
    return testing::realVector(values);
}

// c(0..n) of (1 - r(1) z) ... (1 - r(n) z), complex in general.
std::vector<Complex> expand(const std::vector<Complex>& roots) {
    // Starts from the empty product 1; each root then raises the degree by one.
    std::vector<Complex> c{{1, 0}};
    for (const Complex& r : roots) {
        std::vector<Complex> next(c.size() + 1);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i] = complexAdd(next[i], c[i]);
            // Multiplying by (1 - r z) keeps c[i] in place and adds -r c[i] one power higher. For
            // 0.5 - 0.5i the list is 1, -0.5 + 0.5i; its conjugate then makes it 1, -1, 0.5.
            next[i + 1] = complexSub(next[i + 1], complexMul(r, c[i]));
        }
        c = next;
    }
    return c;
}

TEST(EvaluatePolynomial, ValueAndQuotient) {
    // 2 - 3z + z^2 = (z - 3) z + 2.
    ComplexVector a{};
    a[0] = {2, 0};
    a[1] = {-3, 0};
    a[2] = {1, 0};
    ComplexVector b{};
    // Synthetic division at z = 3 gives b[1] = 1, b[0] = -3 + 3 * 1 = 0 and the remainder 2 + 3 *
    // 0 = 2, which is the value.
    const Complex value = evaluatePolynomial(a, 2, {3, 0}, b);
    EXPECT_EQ(value.re, 2.0);
    EXPECT_EQ(value.im, 0.0);
    EXPECT_EQ(b[0].re, 0.0);
    EXPECT_EQ(b[1].re, 1.0);
}

TEST(RootsFromCoefficients, KnownCases) {
    const struct {
        std::int16_t n;
        RealVector c;
        std::vector<Complex> roots;
        std::vector<Complex> polar;  // (degrees, modulus)
    } cases[] = {
        {2,
         coefficients({1, -1, 0.5}),
         {{0.5, -0.5}, {0.5, 0.5}},
         {{-45, std::sqrt(0.5)}, {45, std::sqrt(0.5)}}},
        {2, coefficients({1, 0, 0.64}), {{0, -0.8}, {0, 0.8}}, {{-90, 0.8}, {90, 0.8}}},
        {1, coefficients({1, -0.9}), {{0.9, 0}}, {{0, 0.9}}},
        {1, coefficients({1, 0.5}), {{-0.5, 0}}, {{180, 0.5}}},
    };
    for (const auto& c : cases) {
        ComplexVector roots{}, polar{};
        rootsFromCoefficients(c.n, c.c, roots, polar);
        // The comparison goes by position, so the order of the roots matters too: in each
        // conjugate pair here the negative argument comes first. The expected lists start at 0,
        // hence i - 1.
        for (int i = 1; i <= c.n; ++i) {
            EXPECT_NEAR(roots[i].re, c.roots[i - 1].re, kTight) << c.n << " root " << i;
            EXPECT_NEAR(roots[i].im, c.roots[i - 1].im, kTight) << c.n << " root " << i;
            EXPECT_NEAR(polar[i].re, c.polar[i - 1].re, 1e-9) << c.n << " argument " << i;
            EXPECT_NEAR(polar[i].im, c.polar[i - 1].im, kTight) << c.n << " modulus " << i;
        }
    }
}

// A triple root is very sensitive: a coefficient error near 1e-16 can move it by about the cube
// root, some 5e-6. That is why the bound is only 1e-3.
TEST(RootsFromCoefficients, TripleRootIsFoundThreeTimes) {
    ComplexVector roots{}, polar{};
    rootsFromCoefficients(3, coefficients({1, -1.5, 0.75, -0.125}), roots, polar);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_LT(complexModulus(complexSub(roots[i], {0.5, 0})), 1e-3) << i;
    }
}

// Coefficients rebuilt from the roots found must be those the roots were found from.
TEST(RootsFromCoefficients, RootsRebuildTheirCoefficients) {
    // Every complex root needs its conjugate in the set, otherwise the expanded coefficients would
    // not be real.
    std::vector<std::vector<Complex>> rootSets = {
        {{0.5, 0}, {-0.3, 0}, {0.8, 0}},
        {{0.6, 0.6}, {0.6, -0.6}, {-0.9, 0}},
        {{0.2, 0.9}, {0.2, -0.9}, {-0.7, 0.1}, {-0.7, -0.1}, {0.05, 0}},
        {{1.5, 0}, {-2.5, 0}, {0.3, 1.2}, {0.3, -1.2}},  // outside the unit circle too
    };
    // Evenly spread roots of one modulus (nearly z^n + c): the plain passes stop on points
    // that are not roots at orders 20 and 25, or overflow.
    for (int n : {8, 20, 25}) {
        std::vector<Complex> circle;
        for (int k = 0; k < n / 2; ++k) {
            // The half step keeps the angles off 0 and pi, so no pair falls together on the real
            // axis. For n = 8 they are 22.5, 67.5, 112.5 and 157.5 degrees, each with its
            // negative.
            const double theta = (k + 0.5) * std::numbers::pi / (n / 2);
            // fromPolar takes radians, unlike the degrees that rootsFromCoefficients reports.
            circle.push_back(fromPolar({theta, 0.9}));
            circle.push_back(fromPolar({-theta, 0.9}));
        }
        // Integer division leaves an odd order one root short: 25 gives 12 pairs, and this real
        // root completes it.
        if (n % 2 == 1) circle.push_back({-0.4, 0});
        rootSets.push_back(circle);
    }
    for (const auto& chosen : rootSets) {
        const auto n = static_cast<std::int16_t>(chosen.size());
        const std::vector<Complex> expected = expand(chosen);
        RealVector c{};
        // Dropping the imaginary part loses only rounding, as the conjugate pairs cancel it.
        for (int i = 0; i <= n; ++i) c[i] = expected[i].re;
        ComplexVector roots{}, polar{};
        rootsFromCoefficients(n, c, roots, polar);
        // Copies roots[1] to roots[n]; index 0 holds no root.
        const std::vector<Complex> rebuilt = expand(std::vector<Complex>(&roots[1], &roots[n] + 1));
        for (int i = 0; i <= n; ++i) {
            EXPECT_NEAR(rebuilt[i].re, c[i], kRebuilt) << "order " << n << " coefficient " << i;
            EXPECT_NEAR(rebuilt[i].im, 0.0, kRebuilt) << "order " << n << " coefficient " << i;
        }
        for (const Complex& r : chosen) {
            // The nearest found root is sought, so order does not matter. std::fmin passes over a
            // NaN, so if all distances were NaN this start value would remain and fail the check.
            double nearest = 1e300;
            for (int i = 1; i <= n; ++i) {
                nearest = std::fmin(nearest, complexModulus(complexSub(roots[i], r)));
            }
            EXPECT_LT(nearest, 1e-7) << "order " << n << " root " << r.re << " " << r.im;
        }
    }
}

TEST(ComputeModelRoots, PolesAndZeros) {
    ArmaModel model;
    model.arOrder = 1;
    model.alpha = coefficients({1, -0.5});
    model.maOrder = 1;
    model.mu = coefficients({1, 0.4});
    // 1 - 0.5 z gives the pole 0.5, and 1 + 0.4 z the zero -0.4, which in polar form is 180
    // degrees with modulus 0.4.
    computeModelRoots(model);
    EXPECT_TRUE(model.rootsReady);
    EXPECT_NEAR(model.poles[1].re, 0.5, kTight);
    EXPECT_NEAR(model.polarPoles[1].im, 0.5, kTight);
    EXPECT_NEAR(model.zeros[1].re, -0.4, kTight);
    EXPECT_NEAR(model.polarZeros[1].re, 180.0, kTight);
    EXPECT_NEAR(model.polarZeros[1].im, 0.4, kTight);
}

TEST(ComputeModelRoots, WithoutMovingAverageLeavesZerosAlone) {
    ArmaModel model;
    model.arOrder = 2;
    model.alpha = coefficients({1, -1, 0.5});
    model.maOrder = 0;
    // Marker values: with maOrder 0 the zeros must come through untouched, while rootsReady is
    // still set.
    model.zeros[1] = {7, 7};
    model.polarZeros[1] = {8, 8};
    computeModelRoots(model);
    EXPECT_TRUE(model.rootsReady);
    EXPECT_NEAR(model.polarPoles[2].re, 45.0, 1e-9);
    EXPECT_EQ(model.zeros[1].re, 7.0);
    EXPECT_EQ(model.polarZeros[1].im, 8.0);
}

}  // namespace
}  // namespace kaldervine
