// The effective poles of the sampled process, in polar and in Cartesian form.
#include "numerics/process/effective_poles.h"

#include <cmath>

namespace kaldervine {
namespace {

// rho^(1/r) with e = 1/r; the limit 0 for a pole at the origin, which has no logarithm.
double effectiveModulus(double rho, double e) {
    return rho > 0.0 ? std::exp(e * std::log(rho)) : 0.0;
}

// The argument in degrees in (-180, 180], the range of toPolar's arguments: a pole stored at
// 200 degrees is the one at -160, whose effective argument at rate 2 is -80, not 100.
// std::remainder is exact, so a stored -30 or 45 comes back unchanged.
double principalDegrees(double theta) {
    const double principal = std::remainder(theta, 360.0);
    return principal == -180.0 ? 180.0 : principal;
}

}  // namespace

void effectivePolesPolar(const ArmaModel& model, ComplexVector& out) {
    const double e = model.bandLimitDegrees / 180.0;
    for (int i = 1; i <= model.arOrder; ++i) {
        double theta = model.polarPoles[i].re;
        double rho = model.polarPoles[i].im;
        // The same root with a positive modulus: half a turn, towards the other side of 0
        // so that the two members of a conjugate pair stay conjugates.
        if (rho < 0.0) {
            rho = -rho;
            theta += theta > 0.0 ? -180.0 : 180.0;
        }
        out[i] = {model.bandLimitDegrees * principalDegrees(theta) / 180.0,
                  effectiveModulus(rho, e)};
    }
}

void effectivePolesCartesian(const ArmaModel& model, ComplexVector& out) {
    const double e = model.bandLimitDegrees / 180.0;
    for (int i = 1; i <= model.arOrder; ++i) {
        Complex polar = toPolar(model.poles[i]);
        polar.im = effectiveModulus(polar.im, e);
        polar.re = model.bandLimitDegrees * polar.re / 180.0;
        out[i] = fromPolar(polar);
    }
}

}  // namespace kaldervine
