// Complex numbers, the fixed vector that holds roots and polynomial coefficients, and the
// small scalar helpers shared across the program. Arguments are in radians here, except in
// the degree form of the polar roots that the model keeps.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>

namespace kaldervine {

// The entry forms accept orders 0..25, so every root and working vector has room for 25.
constexpr int kMaxRoots = 25;

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// Roots at 1..n, polynomial coefficients at 0..n. A polar root keeps the argument in `re`
// and the modulus in `im`.
using ComplexVector = std::array<Complex, kMaxRoots + 1>;

std::int16_t maxInt(std::int16_t a, std::int16_t b);
std::int16_t minInt(std::int16_t a, std::int16_t b);
double maxReal(double a, double b);
double minReal(double a, double b);
// 1 for x >= 0 (so the sign of 0 is 1), otherwise -1.
std::int16_t signOf(double x);

Complex complexAdd(Complex a, Complex b);
Complex complexSub(Complex a, Complex b);
Complex complexMul(Complex a, Complex b);
// No guard against b = 0: callers guard.
Complex complexDiv(Complex a, Complex b);
double complexModulus(Complex a);
// Radians in (-pi, pi]; the argument of 0 is pi/2, of a negative real pi.
double complexArgument(Complex a);
// Principal square root.
Complex complexSqrt(Complex a);
// (argument in radians, modulus).
Complex toPolar(Complex a);
// From (argument in radians, modulus).
Complex fromPolar(Complex p);

// Radians to degrees, for the polar roots, whose arguments are kept in degrees.
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// (argument in degrees in [-90, 270), modulus) of a root: arctan(im / re), plus 180 when
// re < 0. A root with |re| below axisTolerance lies on the imaginary axis: +90 when im >= 0,
// otherwise -90.
Complex toPolarDegrees(Complex root, double axisTolerance);

}  // namespace kaldervine
