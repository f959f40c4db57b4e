// Eigenvalues of the balanced companion matrix: roots over many orders of magnitude, a root
// at 0, exact conjugates, and the refusals.
#include "numerics/roots/companion_eigenvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace kaldervine {
namespace {

ComplexVector coefficients(std::initializer_list<double> values) {
    ComplexVector a{};
    int i = 0;
    for (double value : values) a[i++] = {value, 0.0};
    return a;
}

// (z - 1e-6)(z - 1e-3)(z - 1)(z - 1e3)(z - 1e6), a(0) first, expanded exactly by gp (the
// roots move by less than 1e-15 of themselves when the coefficients are rounded to 64 bits):
// without balancing the small roots lose most of their digits.
TEST(CompanionEigenvalues, RootsOverTwelveOrdersOfMagnitude) {
    const ComplexVector a = coefficients(
        {-1.0, 1001001.001001, -1001002002.002001001, 1001002002.002001001, -1001001.001001, 1.0});
    ExtendedVector roots{};
    ASSERT_TRUE(companionEigenvalues(5, a, roots));
    std::sort(roots.begin() + 1, roots.begin() + 6,
              [](ExtendedComplex x, ExtendedComplex y) { return x.real() < y.real(); });
    const long double expected[] = {1e-6L, 1e-3L, 1.0L, 1e3L, 1e6L};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(roots[i].imag(), 0.0L) << i;
        EXPECT_NEAR(static_cast<double>(roots[i].real() / expected[i - 1]), 1.0, 1e-12) << i;
    }
}

// z (z^2 + 1): a root at 0 (a zero row in the companion matrix) and the pair +-i, exactly
// conjugate.
TEST(CompanionEigenvalues, RootAtZeroAndAnExactPair) {
    ExtendedVector roots{};
    ASSERT_TRUE(companionEigenvalues(3, coefficients({0.0, 1.0, 0.0, 1.0}), roots));
    int atZero = 0;
    for (int i = 1; i <= 3; ++i) {
        if (std::abs(roots[i]) < 1e-18L) {
            ++atZero;
            continue;
        }
        EXPECT_NEAR(static_cast<double>(std::fabs(roots[i].imag())), 1.0, 1e-18) << i;
        EXPECT_EQ(std::count(roots.begin() + 1, roots.begin() + 4, std::conj(roots[i])), 1) << i;
    }
    EXPECT_EQ(atZero, 1);
}

TEST(CompanionEigenvalues, RefusesWithoutALeadingCoefficient) {
    ExtendedVector roots{};
    EXPECT_FALSE(companionEigenvalues(2, coefficients({1.0, 2.0, 0.0}), roots));
    EXPECT_FALSE(companionEigenvalues(
        2, coefficients({1.0, 2.0, std::numeric_limits<double>::infinity()}), roots));
}

}  // namespace
}  // namespace kaldervine
