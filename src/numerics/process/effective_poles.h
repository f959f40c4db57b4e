// The effective autoregressive poles of a process sampled r times per unit of time: a pole
// of modulus rho and argument theta per unit of time becomes rho^(1/r) at theta / r per
// sampling interval.
#pragma once

#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// out(1..p) from polarPoles: (argument in degrees taken into (-180, 180], then divided by the
// rate; modulus to the power 1 / rate), so that it names the same point as the Cartesian form.
// A modulus of 0 stays 0; a negative modulus (typed for a pair in the polar form) is read as
// its absolute value with the argument turned by 180 degrees (theta - 180 for theta > 0, else
// theta + 180, so that conjugate pairs stay conjugate).
void effectivePolesPolar(const ArmaModel& model, ComplexVector& out);
// out(1..p) in Cartesian form from poles, through the argument in (-pi, pi] radians, so the
// effective argument lies in (-pi / r, pi / r].
void effectivePolesCartesian(const ArmaModel& model, ComplexVector& out);

}  // namespace kaldervine
