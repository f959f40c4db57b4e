// Autocovariances of an ARMA model from its coefficients and forcing variance, and the
// autocorrelations derived from them. Lags start at 0; alpha(0) divides.
#include "numerics/autocovariance.h"

#include <cmath>

#include "numerics/linear_solver.h"

namespace kaldervine {
namespace {

// delta(t) = E[y(t) e(t - ... )]: the covariances of the process with the current and past
// forcing noise, lags 0..q.
RealVector noiseCovariances(const ArmaModel& model) {
    const std::int16_t p = model.arOrder;
    const std::int16_t q = model.maOrder;
    RealVector delta{};
    for (int t = 0; t <= q; ++t) {
        delta[t] = model.mu[t] * model.varEpsilon;
        for (int i = 1; i <= minInt(static_cast<std::int16_t>(t), p); ++i) {
            delta[t] -= model.alpha[i] * delta[t - i];
        }
        delta[t] /= model.alpha[0];
    }
    return delta;
}

// Row i: the ARMA equation times y(t - i), averaged; column j gathers what multiplies gamma(j).
void buildSystem(const ArmaModel& model, int r, const RealVector& delta, Matrix& a, RealVector& f) {
    const int p = model.arOrder;
    const int q = model.maOrder;
    for (int i = 0; i <= r; ++i) {
        for (int j = 0; j <= r; ++j) {
            a[i][j] = 0.0;
            if (i >= j && i - j <= p) a[i][j] = model.alpha[i - j];
            if (i + j <= p && j > 0) a[i][j] += model.alpha[i + j];
        }
        f[i] = 0.0;
        for (int j = i; j <= q; ++j) f[i] += model.mu[j] * delta[j - i];
    }
}

}  // namespace

bool computeAutocovariances(ArmaModel& model, std::int16_t lags) {
    const std::int16_t p = model.arOrder;
    const std::int16_t r = maxInt(p, model.maOrder);
    const RealVector delta = noiseCovariances(model);
    Matrix a{};
    RealVector f{};
    buildSystem(model, r, delta, a, f);
    RealVector gamma{};
    if (!solveLinearSystem(0, static_cast<std::int16_t>(r + 1), a, gamma, f)) return false;
    for (int tau = r + 1; tau <= lags; ++tau) {
        gamma[tau] = 0.0;
        for (int j = 1; j <= p; ++j) gamma[tau] -= model.alpha[j] * gamma[tau - j];
        gamma[tau] /= model.alpha[0];
        if (!std::isfinite(gamma[tau])) return false;
    }
    const int last = maxInt(r, lags);
    for (int tau = 0; tau <= last; ++tau) model.gamma[tau] = gamma[tau];
    return true;
}

double computeAutocorrelations(ArmaModel& model, std::int16_t n) {
    double m = 0.0;
    for (int i = 1; i <= n; ++i) {
        model.autocorrelations[i] = model.gamma[i] / model.gamma[0];
        if (model.autocorrelations[i] < m) m = model.autocorrelations[i];
    }
    model.autocorrelations[0] = 1.0;
    return m;
}

}  // namespace kaldervine
