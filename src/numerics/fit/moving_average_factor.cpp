// The existence test of a real moving-average factor: the minimum of D over [0, pi].
//
// With x = cos w, D(w) = P(x) = a(0) + a(1) T_1(x) + ... + a(q) T_q(x), a(0) = d(0) and
// a(k) = 2 d(k), T_k the Chebyshev polynomials; the minimum of P on [-1, 1] lies at an end or
// at a real root of P'. The roots of z^q D(z) on the unit circle would say the same, but the
// boundary case (D touching zero, a double root on the circle) is ill-conditioned there: a root
// finder places a double root only to about the square root of the rounding, so whether it is
// on the circle cannot be told. P is flat at its minimum, so an error e in the critical point
// changes P(x) by about e squared: the minimum is decided to rounding whatever the accuracy of
// the root finder, and a spurious or complex root only adds a harmless point to look at.
#include "numerics/fit/moving_average_factor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/roots/polynomial_roots.h"
#include "records/complex.h"

namespace kaldervine {
namespace {

// Chebyshev or power coefficients of index 0..kMaxRoots, in extended precision.
using Series = std::array<long double, kMaxRoots + 1>;

// P(x) by Clenshaw's recurrence, stable on [-1, 1].
long double chebyshevSum(const Series& a, int q, long double x) {
    long double b1 = 0.0L;
    long double b2 = 0.0L;
    for (int k = q; k >= 1; --k) {
        const long double b0 = a[k] + 2.0L * x * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    return a[0] + x * b1 - b2;
}

// The power coefficients of P, q <= kMaxRoots, from those of T_0 = 1, T_1 = x and
// T_(k+1) = 2x T_k - T_(k-1): integers, exact for the orders used.
Series powerCoefficients(const Series& a, int q) {
    Series power{};
    Series older{};  // T_(k-1)
    Series t{};      // T_k
    t[0] = 1.0L;
    for (int k = 0; k <= q; ++k) {
        for (int j = 0; j <= k; ++j) power[j] += a[k] * t[j];
        if (k == q) break;
        Series next{};
        const long double twice = k == 0 ? 1.0L : 2.0L;
        for (int j = 0; j <= k; ++j) next[j + 1] = twice * t[j];
        for (int j = 0; j < k; ++j) next[j] -= older[j];
        older = t;
        t = next;
    }
    return power;
}

// P' with its highest power first, as the root finder takes it: P'(x) = sum over j of
// j power(j) x^(j-1), its degree lowered while the leading terms vanish. Returns the degree.
int derivativeForRoots(const Series& power, int q, RealVector& derivative) {
    int n = q - 1;
    while (n >= 1 && power[n + 1] == 0.0L) --n;
    for (int i = 0; i <= n; ++i) {
        const int j = n - i + 1;
        derivative[i] = static_cast<double>(static_cast<long double>(j) * power[j]);
    }
    return n;
}

// The smallest value of P over -1, 1 and the real parts (taken into [-1, 1]) of the roots of P'.
long double minimumOnInterval(const Series& a, int q) {
    long double least = std::min(chebyshevSum(a, q, -1.0L), chebyshevSum(a, q, 1.0L));
    RealVector derivative{};
    const int n = derivativeForRoots(powerCoefficients(a, q), q, derivative);
    if (n < 1) return least;
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(static_cast<std::int16_t>(n), derivative, roots, polar);
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(roots[i].re)) continue;
        const long double x = std::clamp(static_cast<long double>(roots[i].re), -1.0L, 1.0L);
        least = std::min(least, chebyshevSum(a, q, x));
    }
    return least;
}

}  // namespace

bool movingAverageFactorExists(const RealVector& d, std::int16_t q) {
    if (q > kMaxRoots) return false;
    if (q <= 0) return d[0] >= 0.0;
    Series a{};
    long double scale = 0.0L;
    for (int k = 0; k <= q; ++k) {
        if (!std::isfinite(d[k])) return false;
        a[k] = (k == 0 ? 1.0L : 2.0L) * d[k];
        scale += std::fabs(a[k]);
    }
    return minimumOnInterval(a, q) >= -static_cast<long double>(kFactorTolerance) * scale;
}

}  // namespace kaldervine
