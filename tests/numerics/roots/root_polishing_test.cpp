// Newton polishing in extended precision: it reaches the root, keeps a real root real, stops
// at the reach, and its error bound holds the root.
#include "numerics/roots/root_polishing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaldervine {
namespace {

// (z - 0.3)(z - 0.7)(z^2 + 0.25) = 0.0525 - 0.25 z + 0.46 z^2 - z^3 + z^4. The roots of these
// coefficients rounded to 64 bits lie within 2e-17 of 0.3, 0.7 and +-0.5i (mpmath.polyroots
// at 50 digits).
ExtendedVector quartic() {
    ExtendedVector a{};
    a[0] = 0.0525;
    a[1] = -0.25;
    a[2] = 0.46;
    a[3] = -1.0;
    a[4] = 1.0;
    return a;
}

TEST(PolishRoot, ReachesRealAndComplexRoots) {
    const struct {
        ExtendedComplex start;
        ExtendedComplex root;
    } cases[] = {{0.3001L, 0.3L}, {0.6999L, 0.7L}, {{1e-4L, 0.5001L}, {0.0L, 0.5L}}};
    for (const auto& c : cases) {
        const ExtendedComplex x = polishRoot(4, quartic(), c.start, 0.1L);
        EXPECT_LT(static_cast<double>(std::abs(x - c.root)), 1e-16) << c.start.real();
        if (c.start.imag() == 0.0L) {
            EXPECT_EQ(x.imag(), 0.0L);
        }
        EXPECT_TRUE(vanishesAt(4, quartic(), x));
        EXPECT_LE(static_cast<double>(std::abs(x - c.root)),
                  static_cast<double>(rootErrorBound(4, quartic(), x)) + 1e-16);
    }
}

// A step longer than the reach is not taken: the start stays where it is.
TEST(PolishRoot, StopsAtTheReach) {
    const ExtendedComplex start = 0.32L;
    EXPECT_EQ(polishRoot(4, quartic(), start, 1e-3L), start);
}

// A disc of radius rootErrorBound about a rough estimate holds the root.
TEST(RootErrorBound, HoldsTheRootOfARoughEstimate) {
    for (long double offset : {1e-2L, 1e-5L, -1e-8L}) {
        const ExtendedComplex x = 0.7L + offset;
        EXPECT_GE(rootErrorBound(4, quartic(), x), std::fabs(offset)) << offset;
        EXPECT_FALSE(vanishesAt(4, quartic(), x)) << offset;
    }
}

}  // namespace
}  // namespace kaldervine
