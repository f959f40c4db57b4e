// Stationarity and invertibility of an operator from the roots of its auxiliary polynomial.
#include "numerics/fit/estimate_validity.h"

#include <cmath>

#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

// Roots 1..n all strictly inside the unit circle.
bool allStrictlyInside(const ComplexVector& roots, std::int16_t n) {
    for (int i = 1; i <= n; ++i) {
        if (!strictlyInsideUnitCircle(roots[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

// Whether c(0..n) has roots the test can judge: n in 1..kMaxRoots, finite coefficients, and
// c(0) != 0 (else the auxiliary polynomial has a root at infinity).
bool rootsDefined(const RealVector& c, std::int16_t n) {
    if (n > kMaxRoots) return false;
    for (int i = 0; i <= n; ++i) {
        if (!std::isfinite(c[static_cast<std::size_t>(i)])) return false;
    }
    return c[0] != 0.0;
}

// Every root of c(0) z^n + ... + c(n) strictly inside the unit circle; `roots` when not null
// are those of c, found already.
bool rootsStrictlyInside(const RealVector& c, std::int16_t n, const ComplexVector* roots) {
    if (n <= 0) return true;
    if (!rootsDefined(c, n)) return false;
    if (roots != nullptr) return allStrictlyInside(*roots, n);
    ComplexVector found{};
    ComplexVector polar{};
    rootsFromCoefficients(n, c, found, polar);
    return allStrictlyInside(found, n);
}

}  // namespace

bool strictlyInsideUnitCircle(Complex root) {
    const double modulus = complexModulus(root);
    return std::isfinite(modulus) && modulus < 1.0 - kUnitCircleTolerance;
}

bool operatorStationary(const RealVector& c, std::int16_t n) {
    return rootsStrictlyInside(c, n, nullptr);
}

bool operatorInvertible(const RealVector& c, std::int16_t n) {
    return rootsStrictlyInside(c, n, nullptr);
}

bool modelStationary(const ArmaModel& model) {
    return rootsStrictlyInside(model.alpha, model.arOrder,
                               model.rootsReady ? &model.poles : nullptr);
}

bool modelInvertible(const ArmaModel& model) {
    return rootsStrictlyInside(model.mu, model.maOrder, model.rootsReady ? &model.zeros : nullptr);
}

}  // namespace kaldervine
