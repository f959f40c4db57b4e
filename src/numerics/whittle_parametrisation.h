// The parametrisation of the likelihood fit: an operator c(0) = 1, c(1..n) held by its partial
// autocorrelations kappa(1..n) = tanh(theta(1..n)), so every theta gives a stationary (or
// invertible) operator: the roots of its auxiliary polynomial lie inside the unit circle.
#pragma once

#include <array>
#include <cstdint>

#include "model/arma_model.h"

namespace kaldervine {

// The estimated model's orders are 0..8.
constexpr int kMaxWhittleOrder = 8;
// |theta| <= 12 keeps kappa = tanh(theta) below 1 - 7e-11 in double precision, so that a fit
// that approaches a root on the unit circle stays strictly inside and its coefficients finite.
constexpr double kMaxWhittleAngle = 18.0;

// jacobian[j][i] = d c(j) / d theta(i), j and i in 1..n.
using OperatorJacobian = std::array<std::array<double, kMaxWhittleOrder + 1>, kMaxWhittleOrder + 1>;

// c(0..n) from theta[0..n-1] (theta[k-1] gives kappa(k)) by the Levinson-Durbin step-up
// recursion c_k(z) = c_{k-1}(z) + kappa(k) z^k c_{k-1}(1/z), with its Jacobian. n in 0..8.
void operatorFromAngles(std::int16_t n, const double* theta, RealVector& c,
                        OperatorJacobian& jacobian);
// The inverse, by the step-down recursion: theta[0..n-1] of c(0..n) with c(0) = 1, each
// clamped to [-18, 18]. False (theta unspecified) when some |kappa| >= 1: c is then not
// stationary (not invertible) or has a root on the unit circle.
bool anglesFromOperator(std::int16_t n, const RealVector& c, double* theta);

}  // namespace kaldervine
