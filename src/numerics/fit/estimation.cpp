// Fitting an ARMA(p, q) model to autocorrelations c(0..p+q): extended Yule-Walker equations
// at lags q+1..q+p for alpha, then a Newton-Raphson factorisation of the autocovariances of
// the filtered process for mu and the innovation variance.
#include "numerics/fit/estimation.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "numerics/fit/moving_average_factor.h"
#include "numerics/process/linear_solver.h"

namespace kaldervine {
namespace {

// Relative, on squared norms of the correction and of mu.
constexpr double kConvergence = 1e-5;
constexpr int kMaxIterations = 10;
// Above this condition number the Yule-Walker solution is mostly rounding error of the
// sampled autocorrelations, and the system is refused as a singular one is.
constexpr double kLargestCondition = 1e10;

// The 1-norm condition of the Yule-Walker matrix a(1..p, 1..p), its norm taken at least at
// c(0): the entries are autocorrelations whose rounding is relative to c(0), and a system of
// entries all tiny beside c(0) (a one-equation system of c(1) = 1e-15, say) is as
// ill-determined as a nearly dependent one, though its plain condition number may be 1.
double yuleWalkerCondition(std::int16_t p, const Matrix& a, double c0) {
    return inverseOneNorm(1, p, a) * std::fmax(oneNorm(1, p, a), std::fabs(c0));
}

// d(tau) = E[x(t) x(t - tau)], tau = 0..q, of x = alpha(L) y.
RealVector filteredAutocovariances(std::int16_t p, std::int16_t q, const RealVector& c,
                                   const RealVector& alpha) {
    RealVector d{};
    for (int tau = 0; tau <= q; ++tau) {
        d[tau] = 0.0;
        for (int r = 0; r <= p; ++r) {
            for (int s = 0; s <= p; ++s) d[tau] += alpha[r] * alpha[s] * c[std::abs(tau + s - r)];
        }
    }
    return d;
}

// The Jacobian of mu -> (sum of mu(i) mu(i + j)), and the residuals d(j) minus those sums.
void buildNewtonSystem(std::int16_t q, const RealVector& mu, const RealVector& d, Matrix& a,
                       RealVector& f) {
    for (int i = 0; i <= q; ++i) {
        for (int j = 0; j <= q; ++j) {
            a[i][j] = 0.0;
            if (j >= i) a[i][j] = mu[j - i];
            if (i + j <= q) a[i][j] += mu[i + j];
        }
    }
    for (int j = 0; j <= q; ++j) {
        double sum = 0.0;
        for (int i = 0; i <= q - j; ++i) sum += mu[i] * mu[i + j];
        f[j] = d[j] - sum;
    }
}

}  // namespace

bool estimateMisspecifiedModel(std::int16_t p, std::int16_t q, RealVector c, double& varEpsilon,
                               RealVector& mu, RealVector& alpha, FitReport& report) {
    RealVector fittedAlpha = alpha;
    double v = 0.0;
    if (!estimateAutoregressive(p, q, c, v, fittedAlpha)) return false;
    const RealVector d = filteredAutocovariances(p, q, c, fittedAlpha);
    FitReport fit;
    fit.factorExists = movingAverageFactorExists(d, q);
    if (q > 0) {
        if (!factoriseMovingAverage(mu, varEpsilon, d, q, fit)) return false;
    } else {
        varEpsilon = v;
    }
    alpha = fittedAlpha;
    report = fit;
    return true;
}

bool estimateMisspecifiedModel(std::int16_t p, std::int16_t q, RealVector c, double& varEpsilon,
                               RealVector& mu, RealVector& alpha) {
    FitReport unused;
    return estimateMisspecifiedModel(p, q, c, varEpsilon, mu, alpha, unused);
}

bool estimateAutoregressive(std::int16_t p, std::int16_t q, RealVector c, double& v,
                            RealVector& alpha) {
    RealVector fitted = alpha;
    if (p > 0) {
        Matrix a{};
        RealVector b{};
        for (int i = 1; i <= p; ++i) {
            b[i] = -c[q + i];
            for (int j = 1; j <= p; ++j) a[i][j] = c[std::abs(q + i - j)];
        }
        if (!(yuleWalkerCondition(p, a, c[0]) <= kLargestCondition)) return false;
        if (!solveLinearSystem(1, p, a, fitted, b)) return false;
    }
    fitted[0] = 1.0;
    double sum = 0.0;
    for (int i = 0; i <= p; ++i) sum += c[i] * fitted[i];
    if (!std::isfinite(sum)) return false;
    v = sum;
    alpha = fitted;
    return true;
}

bool factoriseMovingAverage(RealVector& mu, double& varEpsilon, RealVector d, std::int16_t q,
                            FitReport& report) {
    // A filtered process without variance has no factor (and no square root).
    if (!(d[0] > 0.0) || !std::isfinite(d[0])) return false;
    RealVector m{};
    m[0] = std::sqrt(d[0]);
    int count = 0;
    bool done = false;
    while (!done && count < kMaxIterations) {
        Matrix a{};
        RealVector f{};
        RealVector delta{};
        buildNewtonSystem(q, m, d, a, f);
        if (!solveLinearSystem(0, static_cast<std::int16_t>(q + 1), a, delta, f)) return false;
        for (int i = 0; i <= q; ++i) m[i] += delta[i];
        ++count;
        done = hasConverged(q, delta, m);
    }
    // The last iterate is used also without convergence; only a diverged one is refused.
    double s = 1.0;
    for (int i = 1; i <= q; ++i) {
        m[i] /= m[0];
        s += m[i] * m[i];
    }
    const double variance = d[0] / s;
    for (int i = 1; i <= q; ++i) {
        if (!std::isfinite(m[i])) return false;
    }
    if (!std::isfinite(variance)) return false;
    m[0] = 1.0;
    for (int i = 0; i <= q; ++i) mu[i] = m[i];
    varEpsilon = variance;
    report.iterations = static_cast<std::int16_t>(count);
    report.converged = done;
    return true;
}

bool hasConverged(std::int16_t q, const RealVector& delta, const RealVector& mu) {
    double change = 0.0;
    double size = 0.0;
    for (int i = 0; i <= q; ++i) {
        change += delta[i] * delta[i];
        size += mu[i] * mu[i];
    }
    return change / size <= kConvergence;
}

}  // namespace kaldervine
