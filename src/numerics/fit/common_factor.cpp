// The common roots of an estimate's operators, by the backward error of their midpoints.
#include "numerics/fit/common_factor.h"

#include <cmath>
#include <limits>

#include "numerics/roots/polynomial_roots.h"
#include "numerics/roots/root_polishing.h"

namespace kaldervine {
namespace {

// The backward error of x as a root of the auxiliary polynomial c(0) z^n + ... + c(n):
// |P(x)| / (|c(0)| |x|^n + ... + |c(n)|), in extended precision.
long double backwardError(const RealVector& c, std::int16_t n, Complex x) {
    ExtendedVector a{};  // a(i) is the coefficient of z^i
    for (int i = 0; i <= n; ++i)
        a[static_cast<std::size_t>(i)] = c[static_cast<std::size_t>(n - i)];
    const ExtendedComplex z(x.re, x.im);
    const long double modulus = std::abs(z);
    long double size = 0.0L;
    long double power = 1.0L;
    for (int i = 0; i <= n; ++i) {
        size += std::fabs(a[static_cast<std::size_t>(i)].real()) * power;
        power *= modulus;
    }
    return std::abs(evaluateWithSlope(n, a, z).value) / size;
}

bool shareRoot(const ArmaModel& model, Complex pole, Complex zero) {
    const Complex middle{(pole.re + zero.re) / 2.0, (pole.im + zero.im) / 2.0};
    return backwardError(model.alpha, model.arOrder, middle) <= kCommonRootAccuracy &&
           backwardError(model.mu, model.maOrder, middle) <= kCommonRootAccuracy;
}

// The unmatched pole nearest to `zero` that shares a root with it; 0 for none.
int matchingPole(const ArmaModel& model, const ComplexVector& poles,
                 const std::array<bool, kMaxRoots + 1>& used, Complex zero) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= model.arOrder; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double distance = std::hypot(poles[k].re - zero.re, poles[k].im - zero.im);
        if (!used[k] && distance < bestDistance && shareRoot(model, poles[k], zero)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

CommonRoots commonRoots(const ArmaModel& model) {
    CommonRoots common;
    if (model.arOrder < 1 || model.maOrder < 1) return common;
    ArmaModel withRoots = model;
    if (!withRoots.rootsReady) computeModelRoots(withRoots);
    std::array<bool, kMaxRoots + 1> used{};
    for (int j = 1; j <= model.maOrder; ++j) {
        const int pole = matchingPole(withRoots, withRoots.poles, used,
                                      withRoots.zeros[static_cast<std::size_t>(j)]);
        if (pole == 0) continue;
        used[static_cast<std::size_t>(pole)] = true;
        common.zeroCancelled[static_cast<std::size_t>(j)] = true;
        ++common.count;
    }
    return common;
}

}  // namespace kaldervine
