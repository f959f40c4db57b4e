// The three entry forms of a real polynomial c(0) + c(1) z + ... + c(n) z^n: its roots in
// polar form, its roots in Cartesian form, or its coefficients. Roots are those of the
// auxiliary polynomial c(0) z^n + ... + c(n); polar roots hold (argument in degrees, modulus).
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// The largest magnitude of a coefficient, and of a root's parts, modulus or argument (degrees)
// typed in a root form; a root form whose expansion has a larger coefficient is asked again. The
// bound keeps every autocovariance, spectrum and root of a model finite.
constexpr double kLargestCoefficient = 1e12;

// Asks for the form and fills the order (0..25), the coefficients c(0..n), the Cartesian roots
// 1..n and the polar roots 1..n. The root forms give c(0) = 1 and set the pairs count; the
// coefficient form keeps the c(0) typed and leaves the pairs count alone. With
// `insideUnitCircle` every root has modulus below 1.
void enterPolynomial(Console& console, std::int16_t& order, std::int16_t& pairs,
                     RealVector& coefficients, ComplexVector& roots, ComplexVector& polarRoots,
                     bool insideUnitCircle);

// The roots by argument (degrees) and modulus: conjugate pairs first (roots 2k-1, 2k), then
// the real roots. Fills both root vectors; lists and pauses twice.
void enterPolarRoots(Console& console, std::int16_t& order, std::int16_t& pairs,
                     ComplexVector& roots, ComplexVector& polarRoots, bool insideUnitCircle);

// The roots by real and imaginary part, ordered as in the polar form. Polar arguments are in
// [-90, 270) degrees.
void enterCartesianRoots(Console& console, std::int16_t& order, std::int16_t& pairs,
                         ComplexVector& roots, ComplexVector& polarRoots, bool insideUnitCircle);

// The coefficients c(0..n) into working(0..n) as real values. c(0) = 0 is refused (the roots
// of the auxiliary polynomial would not be finite), and so is a set with |c(0)| below
// 1 / kLargestCoefficient or a |c(i)| or |c(i) / c(0)| beyond kLargestCoefficient; with
// `insideUnitCircle` a set that fails the Jury test is refused, and order 0 is accepted as an
// operator without roots.
void enterCoefficients(Console& console, std::int16_t& order, ComplexVector& working,
                       bool insideUnitCircle);

// working(0..n) = coefficients of (1 - r(1) z) ... (1 - r(n) z): working(0) = 1 and working(k)
// = (-1)^k times the k-th elementary symmetric function of the roots 1..n.
void coefficientsFromRoots(std::int16_t n, const ComplexVector& roots, ComplexVector& working);

// The rules of the entry forms, for every reader of a model: each gives the reason a value is
// refused, in the dialog's words without indentation (lines parted by "\n"), or an empty text
// when the value is accepted.

// The reason the coefficient form refuses a set that fails the Jury test.
inline constexpr const char* kUnstableCoefficients = "The roots are unstable!";

// Whether |value| exceeds kLargestCoefficient (or is not a number).
bool beyondLargest(double value);
// A root re + i im of the Cartesian form.
std::string cartesianRootRefusal(double re, double im, bool insideUnitCircle);
// A root of the polar form: argument theta in degrees, modulus rho (|r| for a real root);
// the modulus is judged first. The dialog asks each value alone and judges it by its part.
std::string polarRootRefusal(double theta, double rho, bool insideUnitCircle);
std::string modulusRefusal(double rho, bool insideUnitCircle);
std::string argumentRefusal(double theta);
// The expansion working(1..n) of a root form's factors: each coefficient within the bound.
std::string expansionRefusal(std::int16_t n, const ComplexVector& working);
// The coefficient form's c(0..n) in working(0..n): c(0) not zero nor tiny, every coefficient
// bounded (the checks before the Jury test).
std::string coefficientBoundsRefusal(std::int16_t n, const ComplexVector& working);
// Those checks and then, with `insideUnitCircle` and n >= 1, the Jury test.
std::string coefficientsRefusal(std::int16_t n, const ComplexVector& working,
                                bool insideUnitCircle);
// c(0..n) := the real parts of working(0..n); the rest 0.
RealVector realParts(std::int16_t n, const ComplexVector& working);
// The Cartesian root of a polar one (argument in degrees, modulus), as the polar form makes it.
Complex cartesianFromPolar(Complex polar);
// The polar root (argument in [-90, 270) degrees, modulus) of a Cartesian one, as the
// Cartesian form makes it.
Complex polarFromCartesian(Complex root);
// The rejection beep and each line of `reason` after four spaces.
void writeRefusal(Console& console, const std::string& reason);

}  // namespace kaldervine
