// When a root counts as lying on the unit circle. The program decides it in three places, each
// with its own meaning and so its own tolerance.
#pragma once

namespace kaldervine {

// Stationarity and invertibility of an estimate, and the fit's own test of the models it
// searches: a root whose modulus lies within this distance of 1 counts as lying on the circle.
// The root finder gives a root that is exactly on the circle (a zero at -1, a pole at 1) only to
// about this accuracy, and such a root makes an operator neither stationary nor invertible.
constexpr double kUnitCircleTolerance = 1e-9;

// The likelihood fit's minimum on the boundary of the invertible models: a fitted zero whose
// modulus is within this of 1 is named as lying on the circle. The fit reaches such a minimum
// and leaves it by pulling the zeros a few 1e-9 inside, and the root finder resolves a zero of
// multiplicity k on the circle only to about (1e-19)^(1/k), 1e-4 or so at the fit's orders.
constexpr double kBoundaryZeroTolerance = 1e-4;

// A denominator with a root on the circle to working precision (refused at entry: its spectrum
// has no finite value there, nor a finite variance): its gain |c(e^iw)| is within this many
// roundings of its 64-bit coefficients, eps (|c(0)| + ... + |c(n)|), of zero. Horner's own
// extended rounding lies far below that.
constexpr long double kGainRoundingMargin = 4.0L;

}  // namespace kaldervine
