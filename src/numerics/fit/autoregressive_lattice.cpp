// The lattice of an AR operator: the step-up recursion in extended precision, and moving
// averages of the AR process in its orthogonal backward errors, with their gradients by adjoints.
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
        auto& current = lattice.operators[K];
        // mu_k(j) = mu_{k-1}(j) + kappa(k) mu_{k-1}(k - j), j = 0..k, with mu_{k-1}(k) = 0.
        current = previous;
        for (std::size_t j = 1; j <= K; ++j) current[j] = previous[j] + step * previous[K - j];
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
using Operators = std::array<Weights, kMaxWhittleOrder + 1>;

// alpha(B) y(t) = sum over k of d(k) b_k(t): b_k holds y(t - k) with weight 1 and y(t - k + j)
// with weight mu_k(j), so d(p), d(p - 1), ..., d(0) come by elimination from the far end;
// residual[l] is the weight of y(t - l) still to be taken up.
struct Elimination {
    Weights residual{};
    Weights d{};
    long double variance = 0.0L;
};

// Step k of the elimination: d(k), the weight of y(t - k) left, taken up by b_k with its
// weights on the lags below.
long double eliminationStep(const AutoregressiveLattice& lattice, int k, Weights& residual) {
    const auto K = static_cast<std::size_t>(k);
    const auto n = static_cast<std::size_t>(std::min<int>(k, lattice.order));
    const long double dk = residual[K];
    for (std::size_t j = 1; j <= n; ++j) residual[K - j] -= dk * lattice.operators[n][j];
    return dk;
}

void eliminate(const AutoregressiveLattice& lattice, const RealVector& alpha, std::int16_t p,
               Elimination& e) {
    for (int l = 0; l <= p; ++l) e.residual[static_cast<std::size_t>(l)] = alpha[l];
    for (int k = p; k >= 0; --k) {
        const auto K = static_cast<std::size_t>(k);
        const auto n = static_cast<std::size_t>(std::min<int>(k, lattice.order));
        const long double dk = eliminationStep(lattice, k, e.residual);
        e.d[K] = dk;
        e.variance += dk * dk * lattice.variance[n];
    }
}

// The adjoint of the elimination, from d(0) up: dV/dd(k) = 2 d(k) P_k plus what d(k) took away
// from the weights below it. As the residual begins as alpha, adjoint[l] is dV/dalpha(l).
Weights eliminationAdjoint(const AutoregressiveLattice& lattice, const Weights& d, std::int16_t p) {
    Weights adjoint{};
    for (int k = 0; k <= p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const auto n = static_cast<std::size_t>(std::min<int>(k, lattice.order));
        long double sum = 2.0L * d[K] * lattice.variance[n];
        for (std::size_t j = 1; j <= n; ++j) sum -= adjoint[K - j] * lattice.operators[n][j];
        adjoint[K] = sum;
    }
    return adjoint;
}

// dV/dkappa(1..q), alpha held, in reverse: V reads each mu_n(j) and each P_n through the
// elimination, and the step-up recursion is then run backwards from order q, handing each
// order's share down to the one below it. This costs O(p q + q^2) where carrying the
// derivatives of every mu_k forwards costs O(p q^2 + q^3), in a function that a contaminated
// fit calls at every evaluation.
void addKappaGradient(const AutoregressiveLattice& lattice, const Elimination& e,
                      const Weights& adjoint, std::int16_t p, RealVector& gradient) {
    const int q = lattice.order;
    Operators operatorAdjoint{};  // dV/dmu_n(j), n and j in 1..q
    Weights varianceAdjoint{};    // dV/dP_n, n in 0..q
    for (int k = 0; k <= p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const auto n = static_cast<std::size_t>(std::min(k, q));
        const long double dk = e.d[K];
        for (std::size_t j = 1; j <= n; ++j) operatorAdjoint[n][j] -= adjoint[K - j] * dk;
        varianceAdjoint[n] += dk * dk;
    }
    Weights kappaAdjoint{};
    for (int k = q; k >= 1; --k) {
        const auto K = static_cast<std::size_t>(k);
        const auto& previous = lattice.operators[K - 1];
        const auto& current = operatorAdjoint[K];
        auto& below = operatorAdjoint[K - 1];
        long double sum = 0.0L;
        for (std::size_t j = 1; j <= K; ++j) sum += current[j] * previous[K - j];
        kappaAdjoint[K] = sum;
        for (std::size_t m = 1; m < K; ++m)
            below[m] += current[m] + lattice.kappa[K] * current[K - m];
    }
    // P_n = product over i in n + 1..q of 1 / (1 - kappa(i)^2).
    long double shares = 0.0L;  // sum over n < i of dV/dP_n P_n
    for (int i = 1; i <= q; ++i) {
        const auto I = static_cast<std::size_t>(i);
        shares += varianceAdjoint[I - 1] * lattice.variance[I - 1];
        kappaAdjoint[I] += shares * 2.0L * lattice.kappa[I] / lattice.complement[I];
        gradient[i] += static_cast<double>(kappaAdjoint[I]);
    }
}

}  // namespace

long double latticeMovingAverageVariance(const AutoregressiveLattice& lattice,
                                         const RealVector& alpha, std::int16_t p,
                                         RealVector* alphaGradient, RealVector* kappaGradient) {
    Elimination e;
    eliminate(lattice, alpha, p, e);
    if (alphaGradient == nullptr && kappaGradient == nullptr) return e.variance;
    const Weights adjoint = eliminationAdjoint(lattice, e.d, p);
    if (alphaGradient != nullptr)
        for (int l = 1; l <= p; ++l)
            (*alphaGradient)[l] += static_cast<double>(adjoint[static_cast<std::size_t>(l)]);
    if (kappaGradient != nullptr) addKappaGradient(lattice, e, adjoint, p, *kappaGradient);
    return e.variance;
}

// d is linear in alpha: its weights are the eliminations of alpha = e(l), l = 0..p, and that of
// e(l) leaves nothing to take up above row l: it begins there. A contaminated evaluation of a
// sharp fit takes these weights for its least squares, and the rows above were half their cost.
void latticeMovingAverageWeights(const AutoregressiveLattice& lattice, std::int16_t p,
                                 MovingAverageWeights& weights) {
    for (auto& row : weights) row.fill(0.0L);
    for (int l = 0; l <= p; ++l) {
        const auto L = static_cast<std::size_t>(l);
        Weights residual{};
        residual[L] = 1.0L;
        for (int k = l; k >= 0; --k)
            weights[static_cast<std::size_t>(k)][L] = eliminationStep(lattice, k, residual);
    }
}

}  // namespace kaldervine
