// Effective poles of a sampled process: the modulus to the power 1/r, the argument in
// (-180, 180] degrees divided by r, the same point in the polar and the Cartesian listings.
#include "numerics/process/effective_poles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kaldervine {
namespace {

constexpr double kTight = 1e-12;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// One pole at (argument in degrees, modulus), stored in both forms as the forms store it.
ArmaModel modelWithPole(double degrees, double modulus, std::int16_t rate) {
    ArmaModel model{};
    model.arOrder = 1;
    model.sampleRate = rate;
    model.bandLimitDegrees = 180.0 / rate;
    model.polarPoles[1] = {degrees, modulus};
    model.poles[1] = {modulus * std::cos(degrees * kRadiansPerDegree),
                      modulus * std::sin(degrees * kRadiansPerDegree)};
    return model;
}

TEST(EffectivePoles, ModulusToThePowerOneOverRateArgumentDivided) {
    const struct {
        double degrees, modulus;
        std::int16_t rate;
        double polarDegrees, cartesianDegrees, modulusOut;
    } cases[] = {
        {0.0, 0.81, 2, 0.0, 0.0, 0.9},
        {120.0, 0.9, 4, 30.0, 30.0, std::pow(0.9, 0.25)},
        {-60.0, 0.64, 2, -30.0, -30.0, 0.8},
        // Stored at 200 degrees: both listings halve -160, the same point.
        {200.0, 0.81, 2, -80.0, -80.0, 0.9},
        {-200.0, 0.81, 2, 80.0, 80.0, 0.9},
        {560.0, 0.81, 4, -40.0, -40.0, std::pow(0.81, 0.25)},
        {180.0, 0.5, 3, 60.0, 60.0, std::cbrt(0.5)},
        {45.0, 0.7, 1, 45.0, 45.0, 0.7},
    };
    for (const auto& c : cases) {
        ArmaModel model = modelWithPole(c.degrees, c.modulus, c.rate);
        ComplexVector polar{};
        ComplexVector cartesian{};
        effectivePolesPolar(model, polar);
        effectivePolesCartesian(model, cartesian);
        EXPECT_NEAR(polar[1].re, c.polarDegrees, kTight) << c.degrees;
        EXPECT_NEAR(polar[1].im, c.modulusOut, kTight) << c.degrees;
        const double radians = c.cartesianDegrees * kRadiansPerDegree;
        EXPECT_NEAR(cartesian[1].re, c.modulusOut * std::cos(radians), kTight) << c.degrees;
        EXPECT_NEAR(cartesian[1].im, c.modulusOut * std::sin(radians), kTight) << c.degrees;
    }
}

TEST(EffectivePoles, PoleAtTheOriginStaysThere) {
    ArmaModel model = modelWithPole(0.0, 0.0, 3);
    ComplexVector polar{};
    ComplexVector cartesian{};
    effectivePolesPolar(model, polar);
    effectivePolesCartesian(model, cartesian);
    EXPECT_EQ(polar[1].im, 0.0);
    EXPECT_EQ(polar[1].re, 0.0);
    EXPECT_EQ(cartesian[1].re, 0.0);
    EXPECT_EQ(cartesian[1].im, 0.0);
}

// The polar form stores a negative modulus typed for a pair as typed: the same roots as
// modulus |rho| half a turn away, and the effective pair stays a conjugate pair.
TEST(EffectivePoles, NegativeTypedModulusIsTheReflectedRoot) {
    ArmaModel model{};
    model.arOrder = 2;
    model.sampleRate = 2;
    model.bandLimitDegrees = 90.0;
    model.polarPoles[1] = {30.0, -0.64};
    model.polarPoles[2] = {-30.0, -0.64};
    ComplexVector polar{};
    effectivePolesPolar(model, polar);
    EXPECT_NEAR(polar[1].re, -75.0, kTight);
    EXPECT_NEAR(polar[2].re, 75.0, kTight);
    EXPECT_NEAR(polar[1].im, 0.8, kTight);
    EXPECT_NEAR(polar[2].im, 0.8, kTight);
}

}  // namespace
}  // namespace kaldervine
