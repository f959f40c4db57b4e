// Complex arithmetic, polar conversion and the scalar helpers.
#include "model/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kaldervine {
namespace {

// Checks the complex helpers against values worked out by hand, and by undoing one operation with
// another. The tests are independent and share only the tolerance and pi.
constexpr double kTight = 1e-15;
constexpr double pi = std::numbers::pi;

// Fixes the two conventions where std::atan2 would differ: zero has argument pi/2 rather than 0,
// and -2 with imaginary part -0.0 gives pi rather than -pi.
TEST(ComplexArgument, QuadrantsAndAxes) {
    const struct {
        Complex a;
        double argument;
    } cases[] = {
        {{0, 0}, pi / 2},   {{-1, 0}, pi},    {{0, -1}, -pi / 2}, {{-1, -1}, -3 * pi / 4},
        {{1, 0}, 0},        {{0, 1}, pi / 2}, {{1, 1}, pi / 4},   {{-1, 1}, 3 * pi / 4},
        {{1, -1}, -pi / 4}, {{-2, -0.0}, pi},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(complexArgument(c.a), c.argument, kTight) << c.a.re << " " << c.a.im;
    }
}

// Of the two square roots, the one with the non-negative real part is expected: -2i gives 1 - i,
// not -1 + i. For -4 both real parts are 0, and 2i is chosen.
TEST(ComplexSqrt, PrincipalRoot) {
    const struct {
        Complex a, root;
    } cases[] = {
        {{-4, 0}, {0, 2}}, {{0, -2}, {1, -1}}, {{4, 0}, {2, 0}}, {{0, 2}, {1, 1}}, {{3, 4}, {2, 1}},
    };
    for (const auto& c : cases) {
        const Complex r = complexSqrt(c.a);
        EXPECT_NEAR(r.re, c.root.re, kTight) << c.a.re << " " << c.a.im;
        EXPECT_NEAR(r.im, c.root.im, kTight) << c.a.re << " " << c.a.im;
    }
}

TEST(ComplexSqrt, TinyRealStaysANumber) {
    // Its square underflows to 0, so the modulus is computed as 0.
    const Complex r = complexSqrt({1e-170, 0});
    // Only finiteness is required here; the accuracy of the root is left open.
    EXPECT_TRUE(std::isfinite(r.re));
    EXPECT_TRUE(std::isfinite(r.im));
}

TEST(ComplexArithmetic, DivisionUndoesMultiplication) {
    const Complex a{1.5, -2.25};
    const Complex b{-0.75, 3.0};
    const Complex q = complexDiv(complexMul(a, b), b);
    EXPECT_NEAR(q.re, a.re, kTight);
    EXPECT_NEAR(q.im, a.im, kTight);
    // Exact equality is possible because each sum is representable in binary: 1.5 - 0.75 = 0.75
    // and -2.25 + 3 = 0.75.
    const Complex d = complexSub(complexAdd(a, b), b);
    EXPECT_EQ(d.re, a.re);
    EXPECT_EQ(d.im, a.im);
    EXPECT_DOUBLE_EQ(complexModulus({3, -4}), 5.0);
}

TEST(ComplexPolar, RoundTrip) {
    const Complex a{-0.3, 0.4};
    // The polar form keeps the argument in re and the modulus in im, so im is sqrt(0.09 + 0.16) =
    // 0.5.
    const Complex p = toPolar(a);
    EXPECT_NEAR(p.im, 0.5, kTight);
    const Complex back = fromPolar(p);
    EXPECT_NEAR(back.re, a.re, kTight);
    EXPECT_NEAR(back.im, a.im, kTight);
}

TEST(ScalarHelpers, SignOfZeroIsOne) {
    EXPECT_EQ(signOf(0.0), 1);
    EXPECT_EQ(signOf(-0.0), 1);
    EXPECT_EQ(signOf(-1e-300), -1);
    EXPECT_EQ(maxInt(3, -2), 3);
    EXPECT_EQ(minInt(3, -2), -2);
    EXPECT_EQ(maxReal(0.5, 0.25), 0.5);
    EXPECT_EQ(minReal(0.5, 0.25), 0.25);
}

}  // namespace
}  // namespace kaldervine
