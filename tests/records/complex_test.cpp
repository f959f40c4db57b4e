// Complex arithmetic, polar conversion and the scalar helpers.
#include "records/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kaldervine {
namespace {

constexpr double kTight = 1e-15;
constexpr double pi = std::numbers::pi;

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
    EXPECT_TRUE(std::isfinite(r.re));
    EXPECT_TRUE(std::isfinite(r.im));
}

TEST(ComplexArithmetic, DivisionUndoesMultiplication) {
    const Complex a{1.5, -2.25};
    const Complex b{-0.75, 3.0};
    const Complex q = complexDiv(complexMul(a, b), b);
    EXPECT_NEAR(q.re, a.re, kTight);
    EXPECT_NEAR(q.im, a.im, kTight);
    const Complex d = complexSub(complexAdd(a, b), b);
    EXPECT_EQ(d.re, a.re);
    EXPECT_EQ(d.im, a.im);
    EXPECT_DOUBLE_EQ(complexModulus({3, -4}), 5.0);
}

TEST(ComplexPolar, RoundTrip) {
    const Complex a{-0.3, 0.4};
    const Complex p = toPolar(a);
    EXPECT_NEAR(p.im, 0.5, kTight);
    const Complex back = fromPolar(p);
    EXPECT_NEAR(back.re, a.re, kTight);
    EXPECT_NEAR(back.im, a.im, kTight);
}

// Unlike complexArgument, the degree form of the stored polar roots lies in [-90, 270) and
// puts a root within the tolerance of the imaginary axis on it.
TEST(ComplexPolarDegrees, QuadrantsAndTheImaginaryAxis) {
    const struct {
        Complex root;
        double tolerance;
        double argument;  // degrees; the modulus is checked against sqrt(re^2 + im^2)
    } cases[] = {
        {{1, 1}, 1e-10, 45},
        {{-1, 1}, 1e-10, 135},
        {{-1, -1}, 1e-10, 225},
        {{1, -1}, 1e-10, -45},
        {{-0.5, 0}, 1e-10, 180},
        {{0, 2}, 1e-10, 90},
        {{0, -2}, 1e-10, -90},
        {{0, 0}, 1e-10, 90},
        {{-1e-11, -3}, 1e-10, -90},
        // With a tighter tolerance the same root lies just short of 270 degrees.
        {{-1e-11, -3}, 1e-12, 270 - 1e-11 / 3 * 180 / pi},
    };
    for (const auto& c : cases) {
        const Complex polar = toPolarDegrees(c.root, c.tolerance);
        EXPECT_NEAR(polar.re, c.argument, 1e-12) << c.root.re << " " << c.root.im;
        EXPECT_DOUBLE_EQ(polar.im, std::hypot(c.root.re, c.root.im))
            << c.root.re << " " << c.root.im;
    }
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
