// Roots of real polynomials: known cases, and coefficients rebuilt from the roots found
// for polynomials made from chosen roots.
#include "numerics/roots/polynomial_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "numerics/roots/polynomial_roots_references.h"
#include "records/number_notation.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

constexpr double kTight = 1e-12;
constexpr double kRebuilt = 1e-9;

RealVector coefficients(std::initializer_list<double> values) {
    return testing::realVector(values);
}

// c(0..n) of (1 - r(1) z) ... (1 - r(n) z), complex in general.
std::vector<Complex> expand(const std::vector<Complex>& roots) {
    std::vector<Complex> c{{1, 0}};
    for (const Complex& r : roots) {
        std::vector<Complex> next(c.size() + 1);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i] = complexAdd(next[i], c[i]);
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
        for (int i = 1; i <= c.n; ++i) {
            EXPECT_NEAR(roots[i].re, c.roots[i - 1].re, kTight) << c.n << " root " << i;
            EXPECT_NEAR(roots[i].im, c.roots[i - 1].im, kTight) << c.n << " root " << i;
            EXPECT_NEAR(polar[i].re, c.polar[i - 1].re, 1e-9) << c.n << " argument " << i;
            EXPECT_NEAR(polar[i].im, c.polar[i - 1].im, kTight) << c.n << " modulus " << i;
        }
    }
}

TEST(RootsFromCoefficients, TripleRootIsFoundThreeTimes) {
    ComplexVector roots{}, polar{};
    rootsFromCoefficients(3, coefficients({1, -1.5, 0.75, -0.125}), roots, polar);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_LT(complexModulus(complexSub(roots[i], {0.5, 0})), 1e-3) << i;
    }
}

// Coefficients rebuilt from the roots found must be those the roots were found from.
TEST(RootsFromCoefficients, RootsRebuildTheirCoefficients) {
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
            const double theta = (k + 0.5) * std::numbers::pi / (n / 2);
            circle.push_back(fromPolar({theta, 0.9}));
            circle.push_back(fromPolar({-theta, 0.9}));
        }
        if (n % 2 == 1) circle.push_back({-0.4, 0});
        rootSets.push_back(circle);
    }
    for (const auto& chosen : rootSets) {
        const auto n = static_cast<std::int16_t>(chosen.size());
        const std::vector<Complex> expected = expand(chosen);
        RealVector c{};
        for (int i = 0; i <= n; ++i) c[i] = expected[i].re;
        ComplexVector roots{}, polar{};
        rootsFromCoefficients(n, c, roots, polar);
        const std::vector<Complex> rebuilt = expand(std::vector<Complex>(&roots[1], &roots[n] + 1));
        for (int i = 0; i <= n; ++i) {
            EXPECT_NEAR(rebuilt[i].re, c[i], kRebuilt) << "order " << n << " coefficient " << i;
            EXPECT_NEAR(rebuilt[i].im, 0.0, kRebuilt) << "order " << n << " coefficient " << i;
        }
        for (const Complex& r : chosen) {
            double nearest = 1e300;
            for (int i = 1; i <= n; ++i) {
                nearest = std::fmin(nearest, complexModulus(complexSub(roots[i], r)));
            }
            EXPECT_LT(nearest, 1e-7) << "order " << n << " root " << r.re << " " << r.im;
        }
    }
}

// The largest distance between found roots and reference roots after pairing them, nearest
// pairs first (as the references' numpy errors were measured).
double matchedError(const ComplexVector& found, const testing::RootReference& reference) {
    std::vector<std::tuple<double, int, int>> pairs;
    for (int i = 1; i <= reference.n; ++i) {
        for (int j = 0; j < reference.n; ++j) {
            const Complex r{reference.root[j][0], reference.root[j][1]};
            pairs.emplace_back(complexModulus(complexSub(found[i], r)), i, j);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<bool> foundUsed(reference.n + 1), referenceUsed(reference.n);
    double worst = 0.0;
    for (const auto& [distance, i, j] : pairs) {
        if (foundUsed[i] || referenceUsed[j]) continue;
        foundUsed[i] = referenceUsed[j] = true;
        worst = std::fmax(worst, distance);
    }
    return worst;
}

// No better than rounding the exact roots to 64 bits: numpy is exact for order 1.
double roundingFloor(const testing::RootReference& reference) {
    double largest = 0.0;
    for (int j = 0; j < reference.n; ++j) {
        largest = std::fmax(largest, std::hypot(reference.root[j][0], reference.root[j][1]));
    }
    return 2.0 * std::numeric_limits<double>::epsilon() * largest;
}

ComplexVector rootsOf(const testing::RootReference& reference) {
    RealVector c{};
    for (int i = 0; i <= reference.n; ++i) c[i] = reference.c[i];
    ComplexVector roots{}, polar{};
    rootsFromCoefficients(static_cast<std::int16_t>(reference.n), c, roots, polar);
    return roots;
}

std::int16_t countReal(const ComplexVector& roots, int n) {
    return static_cast<std::int16_t>(
        std::count_if(&roots[1], &roots[n] + 1, [](Complex r) { return r.im == 0.0; }));
}

// Clustered, small and multiple roots, and random stable polynomials of orders 1..25: every
// root at least as accurate as numpy.roots (a balanced companion-matrix QR) on the same
// coefficients. The error of (1 - 0.5 z)^8 and ^20 is that of their conditioning, about
// eps^(1/8) and eps^(1/20) times 0.5 (numpy: 0.010, 0.20).
TEST(RootsFromCoefficients, AtLeastAsAccurateAsACompanionMatrixQr) {
    for (const auto& reference : testing::kRootReferences) {
        const ComplexVector roots = rootsOf(reference);
        const double error = matchedError(roots, reference);
        EXPECT_LE(error, std::fmax(reference.numpyError, roundingFloor(reference)))
            << reference.name << " (numpy " << reference.numpyError << ")";
    }
}

// Real roots have an imaginary part of exactly 0 and complex ones come in exact conjugate
// pairs; where the roots are simple, exactly as many are real as in the reference.
TEST(RootsFromCoefficients, RealRootsRealAndPairsConjugate) {
    for (const auto& reference : testing::kRootReferences) {
        const auto n = static_cast<std::int16_t>(reference.n);
        const ComplexVector roots = rootsOf(reference);
        for (int i = 1; i <= n; ++i) {
            if (roots[i].im == 0.0) continue;
            const bool paired = std::any_of(&roots[1], &roots[n] + 1, [&](Complex r) {
                return r.re == roots[i].re && r.im == -roots[i].im;
            });
            EXPECT_TRUE(paired) << reference.name << " root " << i;
        }
        if (reference.multiple) continue;
        ComplexVector expected{};
        for (int j = 0; j < n; ++j) expected[j + 1] = {reference.root[j][0], reference.root[j][1]};
        EXPECT_EQ(countReal(roots, n), countReal(expected, n)) << reference.name;
    }
}

// The parts of a root as the listings print them, to 4 and to 5 decimals.
std::string printedParts(Complex r) {
    return fixedText(r.re, 8, 4) + " " + fixedText(r.im, 8, 4) + " " + fixedText(r.re, 8, 5) + " " +
           fixedText(r.im, 8, 5);
}

// The reference root nearest `root` among those not yet used, marked used.
Complex takeNearest(const testing::RootReference& reference, std::vector<bool>& used,
                    Complex root) {
    int best = -1;
    double nearest = 0.0;
    for (int j = 0; j < reference.n; ++j) {
        const double d =
            complexModulus(complexSub(root, Complex{reference.root[j][0], reference.root[j][1]}));
        if (!used[static_cast<std::size_t>(j)] && (best < 0 || d < nearest)) {
            best = j;
            nearest = d;
        }
    }
    used[static_cast<std::size_t>(best)] = true;
    return {reference.root[best][0], reference.root[best][1]};
}

void expectEveryPrintedDecimal(const testing::RootReference& reference) {
    const auto n = static_cast<std::int16_t>(reference.n);
    RealVector c{};
    for (int i = 0; i <= n; ++i) c[i] = reference.c[i];
    ComplexVector roots{}, polar{};
    RootBounds bound{};
    accurateRootsFromCoefficients(n, c, roots, polar, bound);
    const int certain = certainRootDecimals(n, bound, 5);
    if (reference.multiple) {
        EXPECT_EQ(certain, 5) << reference.name;
    }
    std::vector<bool> used(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const Complex r = takeNearest(reference, used, roots[i]);
        const double error = complexModulus(complexSub(roots[i], r));
        EXPECT_LE(error, bound[i] + roundingFloor(reference)) << reference.name << " " << i;
        if (certain == 5) {
            EXPECT_EQ(printedParts(roots[i]), printedParts(r)) << reference.name << " " << i;
        }
        if (reference.multiple && r.im == 0.0) {
            EXPECT_EQ(roots[i].im, 0.0) << reference.name << " " << i;
        }
    }
}

// The roots for the listings, against the same references (mpmath at 50 digits, exact for
// the multiple roots that binomial coefficients times powers of 2 hold exactly) and the
// clustered ones: each within its bound, and where the bounds settle every printed decimal,
// every printed decimal right; for the multiple roots (six-fold -1, fourfold 0.5, and
// mixtures) that is always so, and their real roots come out real.
TEST(AccurateRootsFromCoefficients, EveryPrintedDecimalOfClusters) {
    for (const auto& reference : testing::kClusterRootReferences) {
        expectEveryPrintedDecimal(reference);
    }
    for (const auto& reference : testing::kRootReferences) expectEveryPrintedDecimal(reference);
}

// The digits that a bound leaves right: a tenth of a unit in the last one.
TEST(CertainRootDecimals, TenthOfTheLastDecimal) {
    const struct {
        long double bound;
        int certain;
    } cases[] = {{1e-6L, 4}, {1e-5L, 4}, {1.1e-5L, 3}, {3e-3L, 1}, {0.2L, 0}, {1e-30L, 4}};
    for (const auto& c : cases) {
        RootBounds bound{};
        bound[1] = 1e-20L;
        bound[2] = c.bound;
        EXPECT_EQ(certainRootDecimals(2, bound, 4), c.certain) << static_cast<double>(c.bound);
    }
}

TEST(ComputeModelRoots, PolesAndZeros) {
    ArmaModel model;
    model.arOrder = 1;
    model.alpha = coefficients({1, -0.5});
    model.maOrder = 1;
    model.mu = coefficients({1, 0.4});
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
