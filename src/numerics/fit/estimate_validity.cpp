// Stationarity and invertibility of an operator from the roots of its auxiliary polynomial.
#include "numerics/fit/estimate_validity.h"

#include <cmath>

#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

// Every root of c(0) z^n + ... + c(n) strictly inside the unit circle.
bool rootsStrictlyInside(const RealVector& c, std::int16_t n) {
    if (n <= 0) return true;
    if (n > kMaxRoots) return false;
    for (int i = 0; i <= n; ++i) {
        if (!std::isfinite(c[static_cast<std::size_t>(i)])) return false;
    }
    if (c[0] == 0.0) return false;  // the auxiliary polynomial has a root at infinity
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(n, c, roots, polar);
    for (int i = 1; i <= n; ++i) {
        if (!strictlyInsideUnitCircle(roots[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

}  // namespace

bool strictlyInsideUnitCircle(Complex root) {
    const double modulus = complexModulus(root);
    return std::isfinite(modulus) && modulus < 1.0 - kUnitCircleTolerance;
}

bool operatorStationary(const RealVector& c, std::int16_t n) {
    return rootsStrictlyInside(c, n);
}

bool operatorInvertible(const RealVector& c, std::int16_t n) {
    return rootsStrictlyInside(c, n);
}

bool modelStationary(const ArmaModel& model) {
    return operatorStationary(model.alpha, model.arOrder);
}

}  // namespace kaldervine
