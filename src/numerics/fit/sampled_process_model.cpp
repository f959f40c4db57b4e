#include "numerics/fit/sampled_process_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>

#include "numerics/fit/estimate_validity.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

using Lags = std::array<long double, kMaxWhittleOrder + 1>;

// A root of z^n S(z) this near the circle leaves unclear which of its pair belongs to psi:
// the factor is not taken (S that nearly vanishes on the circle), and the search fits instead.
constexpr long double kPairedRootGap = 1e-9L;

// The coefficients s(0..n) of S(e^iw) = s(0) + 2 sum_k s(k) cos(k w): those of |b|^2 / m
// and c |a|^2, the sums of c(i) c(i + k) of each operator.
void addSquaredGain(const RealVector& c, int order, long double scale, Lags& s) {
    for (int k = 0; k <= order; ++k) {
        long double sum = 0.0L;
        for (int i = 0; i + k <= order; ++i)
            sum += static_cast<long double>(c[i]) * static_cast<long double>(c[i + k]);
        s[static_cast<std::size_t>(k)] += scale * sum;
    }
}

// psi(0..n), psi(0) = 1, whose auxiliary polynomial has the roots of z^n S(z) inside the
// circle: that polynomial is palindromic, its roots pairs lambda and 1 / lambda, and S is
// variance |psi|^2 with psi invertible. False where the roots cannot be found or one lies
// within kPairedRootGap of the circle.
bool minimumPhaseFactor(const Lags& s, int n, RealVector& psi) {
    RealVector palindrome{};
    for (int j = 0; j <= 2 * n; ++j)
        palindrome[j] = static_cast<double>(s[static_cast<std::size_t>(std::abs(j - n))]);
    std::array<std::complex<long double>, kMaxRoots + 1> roots{};
    if (!extendedRootsFromCoefficients(static_cast<std::int16_t>(2 * n), palindrome, roots))
        return false;
    // The auxiliary polynomial's coefficients, z^n first: the product of z - lambda.
    std::array<std::complex<long double>, kMaxWhittleOrder + 1> product{};
    product[0] = 1.0L;
    int inside = 0;
    for (int i = 1; i <= 2 * n; ++i) {
        const long double modulus = std::abs(roots[static_cast<std::size_t>(i)]);
        if (!(std::fabs(modulus - 1.0L) > kPairedRootGap)) return false;
        if (modulus > 1.0L) continue;
        if (++inside > n) return false;
        for (int k = inside; k >= 1; --k)
            product[static_cast<std::size_t>(k)] -=
                roots[static_cast<std::size_t>(i)] * product[static_cast<std::size_t>(k - 1)];
    }
    if (inside != n) return false;
    psi.fill(0.0);
    for (int k = 0; k <= n; ++k)
        psi[k] = static_cast<double>(product[static_cast<std::size_t>(k)].real());
    return true;
}

}  // namespace

bool sampledProcessModel(const WhittleProcess& process, long double densityMean,
                         SampledProcessModel& own) {
    if (process.rate != 1 || !(densityMean > 0.0L)) return false;
    WhittleModel& model = own.model;
    model = WhittleModel{};
    model.alpha = process.alpha;
    model.arOrder = process.arOrder;
    if (!(process.contamination > 0.0)) {
        if (!operatorInvertible(process.mu, process.maOrder)) return false;
        model.mu = process.mu;
        model.maOrder = process.maOrder;
        own.variance = 1.0L / densityMean;
        return true;
    }
    const int n = std::max(process.arOrder, process.maOrder);
    if (n > kMaxWhittleOrder) return false;
    Lags s{};
    addSquaredGain(process.mu, process.maOrder, 1.0L / densityMean, s);
    addSquaredGain(process.alpha, process.arOrder, process.contamination, s);
    model.maOrder = static_cast<std::int16_t>(n);
    if (n == 0) {
        model.mu = RealVector{};
        model.mu[0] = 1.0;
    } else if (!minimumPhaseFactor(s, n, model.mu) ||
               !operatorInvertible(model.mu, model.maOrder)) {
        return false;
    }
    long double squares = 0.0L;
    for (int k = 0; k <= n; ++k)
        squares += static_cast<long double>(model.mu[k]) * static_cast<long double>(model.mu[k]);
    own.variance = s[0] / squares;
    return true;
}

}  // namespace kaldervine
