// Multiple-precision autocovariances. Poles that crowd near the unit circle make the system
// so ill-conditioned (condition numbers beyond 1e30 for an eightfold pole at 0.95) that no
// fixed precision serves every model the dialog accepts; the closed form in the poles is
// worse still, its partial fractions cancelling without limit as poles merge. The system is
// therefore solved exactly as stored, by Gaussian elimination in Boost.Multiprecision's
// binary floating point (cpp_bin_float, header-only), at the lowest precision whose
// computed error bound, |A^-1| times the residual and its rounding, settles the values.
#include "numerics/process/autocovariance_multiprecision.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numerics/process/matrix.h"
#include "numerics/roots/precise_real.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

template <typename T>
using PreciseVector = std::array<T, kMatrixSize>;
template <typename T>
using PreciseMatrix = std::array<PreciseVector<T>, kMatrixSize>;
using LagBounds = std::array<long double, kMaxLag + 1>;

// A value's error is small enough when it is below this part of the spacing of 64-bit
// values there, or of a unit in the last decimal that the variance notation prints.
constexpr double kSettledFraction = 0.01;

template <typename T>
struct System {
    int p = 0;
    int q = 0;
    int r = 0;
    PreciseVector<T> alpha{};
    PreciseVector<T> mu{};
    PreciseMatrix<T> a{};
    PreciseVector<T> f{};
};

// Rows i = 0..r: the ARMA equation times y(t - i), averaged; column j gathers what
// multiplies gamma(j). The right-hand side is sum over j >= i of mu(j) delta(j - i), with
// delta(t) the covariance of the process with the noise t steps back.
template <typename T>
System<T> buildSystem(const ArmaModel& model) {
    System<T> s;
    s.p = model.arOrder;
    s.q = model.maOrder;
    s.r = maxInt(model.arOrder, model.maOrder);
    for (int k = 0; k <= s.p; ++k) s.alpha[k] = T(model.alpha[k]);
    for (int k = 0; k <= s.q; ++k) s.mu[k] = T(model.mu[k]);
    PreciseVector<T> delta{};
    for (int t = 0; t <= s.q; ++t) {
        delta[t] = s.mu[t] * T(model.varEpsilon);
        for (int i = 1; i <= std::min(t, s.p); ++i) delta[t] -= s.alpha[i] * delta[t - i];
        delta[t] /= s.alpha[0];
    }
    for (int i = 0; i <= s.r; ++i) {
        for (int j = 0; j <= s.r; ++j) {
            if (i >= j && i - j <= s.p) s.a[i][j] = s.alpha[i - j];
            if (i + j <= s.p && j > 0) s.a[i][j] += s.alpha[i + j];
        }
        for (int j = i; j <= s.q; ++j) s.f[i] += s.mu[j] * delta[j - i];
    }
    return s;
}

template <typename T>
struct Factors {
    int n = 0;
    PreciseMatrix<T> lu{};
    std::array<int, kMatrixSize> row{};
};

// Partial pivoting on the largest magnitude; false at an exactly zero pivot.
template <typename T>
bool factor(const PreciseMatrix<T>& a, int n, Factors<T>& out) {
    out.n = n;
    out.lu = a;
    for (int i = 0; i < n; ++i) out.row[i] = i;
    for (int k = 0; k < n; ++k) {
        int best = k;
        for (int i = k + 1; i < n; ++i) {
            if (abs(out.lu[out.row[i]][k]) > abs(out.lu[out.row[best]][k])) best = i;
        }
        std::swap(out.row[k], out.row[best]);
        const PreciseVector<T>& pivotRow = out.lu[out.row[k]];
        if (pivotRow[k] == 0) return false;
        for (int i = k + 1; i < n; ++i) {
            PreciseVector<T>& target = out.lu[out.row[i]];
            const T m = target[k] / pivotRow[k];
            for (int j = k + 1; j < n; ++j) target[j] -= m * pivotRow[j];
            target[k] = m;
        }
    }
    return true;
}

template <typename T>
PreciseVector<T> solve(const Factors<T>& fa, const PreciseVector<T>& b) {
    PreciseVector<T> x{};
    for (int i = 0; i < fa.n; ++i) {
        x[i] = b[fa.row[i]];
        for (int j = 0; j < i; ++j) x[i] -= fa.lu[fa.row[i]][j] * x[j];
    }
    for (int i = fa.n - 1; i >= 0; --i) {
        for (int j = i + 1; j < fa.n; ++j) x[i] -= fa.lu[fa.row[i]][j] * x[j];
        x[i] /= fa.lu[fa.row[i]][i];
    }
    return x;
}

// Columns of A^-1, one solve each; inverse[i][j] is row i, column j.
template <typename T>
PreciseMatrix<T> invert(const Factors<T>& fa) {
    PreciseMatrix<T> inverse{};
    for (int j = 0; j < fa.n; ++j) {
        PreciseVector<T> unit{};
        unit[j] = 1;
        const PreciseVector<T> column = solve(fa, unit);
        for (int i = 0; i < fa.n; ++i) inverse[i][j] = column[i];
    }
    return inverse;
}

template <typename T>
T infinityNorm(const PreciseMatrix<T>& a, int n) {
    T norm = 0;
    for (int i = 0; i < n; ++i) {
        T sum = 0;
        for (int j = 0; j < n; ++j) sum += abs(a[i][j]);
        if (sum > norm) norm = sum;
    }
    return norm;
}

// |x - exact| <= |A^-1| (|f - A x| + its rounding), taken twice over for the rounding of the
// computed inverse; false when the condition leaves that inverse itself unreliable.
template <typename T>
bool solutionBounds(const System<T>& s, const Factors<T>& fa, const PreciseVector<T>& x,
                    LagBounds& bound) {
    const int n = s.r + 1;
    const PreciseMatrix<T> inverse = invert(fa);
    const T epsilon = std::numeric_limits<T>::epsilon();
    if (infinityNorm(s.a, n) * infinityNorm(inverse, n) * epsilon * n > T(0.01)) return false;
    PreciseVector<T> uncertain{};
    for (int i = 0; i < n; ++i) {
        T residue = s.f[i];
        T size = abs(s.f[i]);
        for (int j = 0; j < n; ++j) {
            residue -= s.a[i][j] * x[j];
            size += abs(s.a[i][j] * x[j]);
        }
        uncertain[i] = abs(residue) + 4 * n * epsilon * size;
    }
    for (int i = 0; i < n; ++i) {
        T sum = 0;
        for (int j = 0; j < n; ++j) sum += abs(inverse[i][j]) * uncertain[j];
        bound[i] = static_cast<long double>(2 * sum);
    }
    return true;
}

// gamma(tau), tau = r+1..last, from the autoregressive recursion; each bound carries the
// earlier errors that the recursion weighs in and the rounding of its own sum.
template <typename T>
void extendByRecursion(const System<T>& s, int last, std::array<T, kMaxLag + 1>& g,
                       LagBounds& bound) {
    const long double epsilon = static_cast<long double>(std::numeric_limits<T>::epsilon());
    for (int tau = s.r + 1; tau <= last; ++tau) {
        T sum = 0;
        T size = 0;
        long double spread = 0;
        for (int j = 1; j <= s.p; ++j) {
            if (s.alpha[j] == 0) continue;  // 0 times an unbounded error adds nothing
            sum -= s.alpha[j] * g[tau - j];
            size += abs(s.alpha[j] * g[tau - j]);
            spread += std::fabs(static_cast<long double>(s.alpha[j])) * bound[tau - j];
        }
        g[tau] = sum / s.alpha[0];
        const long double rounding = (s.p + 2) * epsilon * static_cast<long double>(size);
        bound[tau] = (spread + rounding) / std::fabs(static_cast<long double>(s.alpha[0]));
    }
}

enum class Outcome { Singular, Unsettled, Settled };

// One attempt at Digits decimal digits; gamma and errorBounds are written unless Singular.
template <unsigned Digits>
Outcome solveAt(const ArmaModel& model, int last, RealVector& gamma, RealVector& errorBounds) {
    using T = Precise<Digits>;
    const System<T> s = buildSystem<T>(model);
    Factors<T> fa;
    if (!factor(s.a, s.r + 1, fa)) return Outcome::Singular;
    const PreciseVector<T> x = solve(fa, s.f);
    LagBounds bound{};
    bound.fill(std::numeric_limits<long double>::infinity());
    const bool bounded = solutionBounds(s, fa, x, bound);
    std::array<T, kMaxLag + 1> g{};
    for (int i = 0; i <= s.r; ++i) g[i] = x[i];
    extendByRecursion(s, last, g, bound);
    bool allSettled = bounded;
    for (int i = 0; i <= last; ++i) {
        gamma[i] = static_cast<double>(g[i]);
        if (!std::isfinite(gamma[i])) return Outcome::Singular;
        allSettled = allSettled && autocovarianceSettled(gamma[i], bound[i]);
        const long double rounding = static_cast<long double>(abs(g[i] - T(gamma[i])));
        errorBounds[i] = static_cast<double>(bound[i] + rounding);
    }
    return allSettled ? Outcome::Settled : Outcome::Unsettled;
}

}  // namespace

bool autocovarianceSettled(double value, long double bound) {
    const double spacing = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
    const double lastDecimal = std::pow(10.0, -varianceDecimals(value));
    return bound <= kSettledFraction * std::fmax(spacing, lastDecimal);
}

bool multiprecisionAutocovariances(const ArmaModel& model, int last, RealVector& gamma,
                                   RealVector& errorBounds) {
    Outcome outcome = solveAt<40>(model, last, gamma, errorBounds);
    if (outcome == Outcome::Unsettled) outcome = solveAt<80>(model, last, gamma, errorBounds);
    if (outcome == Outcome::Unsettled) outcome = solveAt<160>(model, last, gamma, errorBounds);
    if (outcome == Outcome::Unsettled) outcome = solveAt<320>(model, last, gamma, errorBounds);
    return outcome != Outcome::Singular;
}

}  // namespace kaldervine
