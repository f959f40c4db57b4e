// Complex arithmetic on pairs of 64-bit reals, polar conversion in radians, and the small
// scalar helpers shared across the program.
#include "records/complex.h"

#include <cmath>
#include <numbers>

namespace kaldervine {

std::int16_t maxInt(std::int16_t a, std::int16_t b) {
    return a > b ? a : b;
}

std::int16_t minInt(std::int16_t a, std::int16_t b) {
    return a < b ? a : b;
}

double maxReal(double a, double b) {
    return a > b ? a : b;
}

double minReal(double a, double b) {
    return a < b ? a : b;
}

std::int16_t signOf(double x) {
    return x >= 0.0 ? 1 : -1;
}

Complex complexAdd(Complex a, Complex b) {
    return {a.re + b.re, a.im + b.im};
}

Complex complexSub(Complex a, Complex b) {
    return {a.re - b.re, a.im - b.im};
}

Complex complexMul(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex complexDiv(Complex a, Complex b) {
    const double d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

double complexModulus(Complex a) {
    return std::sqrt(a.re * a.re + a.im * a.im);
}

double complexArgument(Complex a) {
    const double s = signOf(a.im);
    double t = a.re != 0.0 ? std::atan(a.im / a.re) : s * std::numbers::pi / 2.0;
    if (a.re < 0.0) t += s * std::numbers::pi;
    return t;
}

Complex complexSqrt(Complex a) {
    const double g = complexModulus(a);
    const double s = signOf(a.im);
    // When a.re squared underflows, g can fall below |a.re|; the halves are clamped at 0 so
    // that the root of a tiny real stays a number.
    return {std::sqrt(maxReal(0.0, (g + a.re) / 2.0)),
            s * std::sqrt(maxReal(0.0, (g - a.re) / 2.0))};
}

Complex toPolar(Complex a) {
    return {complexArgument(a), complexModulus(a)};
}

Complex fromPolar(Complex p) {
    return {p.im * std::cos(p.re), p.im * std::sin(p.re)};
}

Complex toPolarDegrees(Complex root, double axisTolerance) {
    const double modulus = std::sqrt(root.re * root.re + root.im * root.im);
    if (std::fabs(root.re) < axisTolerance) return {root.im >= 0.0 ? 90.0 : -90.0, modulus};
    double argument = std::atan(root.im / root.re) * kDegreesPerRadian;
    if (root.re < 0.0) argument += 180.0;
    return {argument, modulus};
}

}  // namespace kaldervine
