// The lattice of an AR operator: the step-up recursion in extended precision with its
// derivatives, and moving averages of the AR process in its orthogonal backward errors.
//
// Hand-written: these are a few dozen lines of recursions in the partial autocorrelations that
// the contaminated likelihood fit evaluates thousands of times a fit; no library works in them.
#include "numerics/fit/autoregressive_lattice.h"

#include <algorithm>

namespace kaldervine {

void buildAutoregressiveLattice(std::int16_t q, const double* kappa,
                                AutoregressiveLattice& lattice) {
    lattice.order = q;
    lattice.operators[0].fill(0.0L);
    lattice.operators[0][0] = 1.0L;
    for (int k = 1; k <= q; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const long double step = kappa[k - 1];
        lattice.kappa[K] = step;
        lattice.complement[K] = (1.0L - step) * (1.0L + step);
        const auto& previous = lattice.operators[K - 1];
        const auto& previousSlopes = lattice.slopes[K - 1];
        auto& current = lattice.operators[K];
        auto& slopes = lattice.slopes[K];
        // mu_k(j) = mu_{k-1}(j) + kappa(k) mu_{k-1}(k - j), j = 0..k, with mu_{k-1}(k) = 0.
        // Every build writes the slopes of rows and columns 1..k of order k, those of any order
        // k and no others: the rest stay the zeros they began as, and need no clearing (the
        // lattice is built at every evaluation of a contaminated fit).
        current = previous;
        for (int j = 1; j <= k; ++j) {
            const auto J = static_cast<std::size_t>(j);
            const auto mirror = static_cast<std::size_t>(k - j);
            current[J] = previous[J] + step * previous[mirror];
            for (std::size_t i = 1; i < K; ++i)
                slopes[J][i] = previousSlopes[J][i] + step * previousSlopes[mirror][i];
            slopes[J][K] = previous[mirror];
        }
    }
    lattice.variance[static_cast<std::size_t>(q)] = 1.0L;
    for (int k = q; k >= 1; --k) {
        const auto K = static_cast<std::size_t>(k);
        lattice.variance[K - 1] = lattice.variance[K] / lattice.complement[K];
    }
}

void latticeAutocovariances(const AutoregressiveLattice& lattice, std::int16_t lags,
                            ExtendedLags& gamma) {
    const int q = lattice.order;
    gamma.fill(0.0L);
    gamma[0] = lattice.variance[0];
    // The operator of order m predicts y(t) from y(t - 1..t - m): gamma(m) follows from the lags
    // below it.
    for (int m = 1; m <= lags; ++m) {
        const int n = std::min(m, q);
        const auto& predictor = lattice.operators[static_cast<std::size_t>(n)];
        long double sum = 0.0L;
        for (int j = 1; j <= n; ++j)
            sum += predictor[static_cast<std::size_t>(j)] * gamma[static_cast<std::size_t>(m - j)];
        gamma[static_cast<std::size_t>(m)] = -sum;
    }
}

namespace {

using Weights = std::array<long double, kMaxWhittleOrder + 1>;
using WeightSlopes = std::array<Weights, kMaxWhittleOrder + 1>;

// alpha(B) y(t) = sum over k of d(k) b_k(t): b_k holds y(t - k) with weight 1 and y(t - k + j)
// with weight mu_k(j), so d(p), d(p - 1), ..., d(0) come by elimination from the far end.
// residual[l] is the weight of y(t - l) still to be taken up; slopes[l][i] its derivative in
// kappa(i), carried along when the kappa gradient is asked for.
struct Elimination {
    Weights residual{};
    WeightSlopes slopes{};
    Weights d{};
    long double variance = 0.0L;
    Weights varianceSlope{};  // dV / dkappa(i), i in 1..q
};

// d(k)'s share of the residual's slopes and of dV/dkappa, where
// P_k = product over i in k + 1..q of 1 / (1 - kappa(i)^2).
void carrySlopes(const AutoregressiveLattice& lattice, int k, Elimination& e) {
    const int q = lattice.order;
    const auto K = static_cast<std::size_t>(k);
    const auto n = static_cast<std::size_t>(std::min(k, q));
    const auto& weights = lattice.operators[n];
    const long double dk = e.d[K];
    const long double pk = lattice.variance[n];
    const auto& slopesOfDk = e.slopes[K];
    for (std::size_t j = 1; j <= n; ++j)
        for (std::size_t i = 1; i <= static_cast<std::size_t>(q); ++i)
            e.slopes[K - j][i] -= slopesOfDk[i] * weights[j] + dk * lattice.slopes[n][j][i];
    for (int i = 1; i <= q; ++i) {
        const auto I = static_cast<std::size_t>(i);
        long double slope = 2.0L * dk * slopesOfDk[I] * pk;
        if (i > k) slope += dk * dk * pk * 2.0L * lattice.kappa[I] / lattice.complement[I];
        e.varianceSlope[I] += slope;
    }
}

void eliminate(const AutoregressiveLattice& lattice, const RealVector& alpha, std::int16_t p,
               bool slopes, Elimination& e) {
    for (int l = 0; l <= p; ++l) e.residual[static_cast<std::size_t>(l)] = alpha[l];
    for (int k = p; k >= 0; --k) {
        const auto K = static_cast<std::size_t>(k);
        const auto n = static_cast<std::size_t>(std::min<int>(k, lattice.order));
        const long double dk = e.residual[K];
        e.d[K] = dk;
        for (std::size_t j = 1; j <= n; ++j) e.residual[K - j] -= dk * lattice.operators[n][j];
        e.variance += dk * dk * lattice.variance[n];
        if (slopes) carrySlopes(lattice, k, e);
    }
}

// dV/dalpha(1..p) added to the gradient: the adjoint of the elimination, from d(0) up,
// dV/dd(k) = 2 d(k) P_k plus what d(k) took away from the weights below it.
void addAlphaGradient(const AutoregressiveLattice& lattice, const Weights& d, std::int16_t p,
                      RealVector& gradient) {
    Weights adjoint{};
    for (int k = 0; k <= p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const auto n = static_cast<std::size_t>(std::min<int>(k, lattice.order));
        long double sum = 2.0L * d[K] * lattice.variance[n];
        for (std::size_t j = 1; j <= n; ++j) sum -= adjoint[K - j] * lattice.operators[n][j];
        adjoint[K] = sum;
    }
    for (int l = 1; l <= p; ++l)
        gradient[l] += static_cast<double>(adjoint[static_cast<std::size_t>(l)]);
}

}  // namespace

long double latticeMovingAverageVariance(const AutoregressiveLattice& lattice,
                                         const RealVector& alpha, std::int16_t p,
                                         RealVector* alphaGradient, RealVector* kappaGradient) {
    Elimination e;
    eliminate(lattice, alpha, p, kappaGradient != nullptr, e);
    if (kappaGradient != nullptr)
        for (int i = 1; i <= lattice.order; ++i)
            (*kappaGradient)[i] +=
                static_cast<double>(e.varianceSlope[static_cast<std::size_t>(i)]);
    if (alphaGradient != nullptr) addAlphaGradient(lattice, e.d, p, *alphaGradient);
    return e.variance;
}

// d is linear in alpha: its weights are the eliminations of alpha = e(l), l = 0..p.
void latticeMovingAverageWeights(const AutoregressiveLattice& lattice, std::int16_t p,
                                 MovingAverageWeights& weights) {
    for (int l = 0; l <= p; ++l) {
        RealVector unit{};
        unit[l] = 1.0;
        Elimination e;
        eliminate(lattice, unit, p, false, e);
        for (int k = 0; k <= p; ++k)
            weights[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] =
                e.d[static_cast<std::size_t>(k)];
    }
}

}  // namespace kaldervine
