// The Whittle objective: the candidate model's gain on the fixed rule of the sampled process's
// density (numerics/quadrature/whittle_quadrature.h), and the exact contamination part.
#include "numerics/fit/whittle_objective.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/fit/autoregressive_lattice.h"
#include "numerics/fit/least_squares_autoregression.h"
#include "numerics/fit/node_lanes.h"
#include "numerics/fit/operator_at_nodes.h"
#include "numerics/fit/whittle_parametrisation.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/linear_solver.h"

namespace kaldervine {
namespace {

// The contamination part c V of a model given by its coefficients (the estimate's fresh check
// and share; the search's profiled objective takes mu's lattice) and its gradient: V = gamma(0)
// of the ARMA process with AR operator mu and MA operator alpha; dV/dalpha(k) = 2 sum over l of
// alpha(l) gamma_y(k - l), y the AR(mu) process; dV/dmu(k) = -2 sum over j of mu(j)
// gamma_x(k - j), x the ARMA process with AR operator mu^2 and MA operator alpha. All with unit
// innovations.
//
// The cheaper route comes first where it is accurate: gamma(tau) = sum over k, l of
// ma(k) ma(l) gamma_y(tau + l - k), the quadratic form of the autocovariances of the AR
// process y, which the step-down recursion gives while every partial autocorrelation is
// below 1 in modulus. Its rounding is within kFormRounding of the sum of its terms' moduli;
// where that is above kFormAccuracy of the form (alpha nearly cancelling zeros of mu near the
// circle, where the fit goes) the ARMA solve with alpha in its right-hand side is taken, and where
// the solve refuses its system or gives a variance below 1 (a zero of the AR operator so near the
// circle that the system is singular to extended precision: the fit's zeros go there as the
// contamination tends to 0), the form is taken however it cancels: it then costs digits of c V
// only, where c V lies far below the accuracy of Q.
// The accuracy asked of c V and its gradient, relative: that of Q on the rule (its nodes are
// summed in double), which the fit asks no better than 1e-10.
constexpr long double kFormAccuracy = 1e-10L;
constexpr long double kFormRounding = 64 * std::numeric_limits<long double>::epsilon();

// The form, and in `rounding` its error bound relative to gamma(0); false where the
// recursion fails (a partial autocorrelation of modulus 1) or the form is not finite.
bool quadraticFormAutocovariances(const RealVector& ar, std::int16_t p, const RealVector& ma,
                                  std::int16_t q, std::int16_t lags, RealVector& gamma,
                                  long double& rounding) {
    ExtendedLags gammaY{};
    if (!autoregressiveAutocovariances(p, ar, static_cast<std::int16_t>(lags + q), gammaY))
        return false;
    long double size = 0.0L;
    for (int tau = 0; tau <= lags; ++tau) {
        long double sum = 0.0L;
        for (int k = 0; k <= q; ++k) {
            for (int l = 0; l <= q; ++l) {
                const long double term = static_cast<long double>(ma[k]) * ma[l] *
                                         gammaY[static_cast<std::size_t>(std::abs(tau + l - k))];
                sum += term;
                if (tau == 0) size += std::fabs(term);
            }
        }
        gamma[tau] = static_cast<double>(sum);
        if (!std::isfinite(gamma[tau])) return false;
    }
    rounding = (p + q + lags + 1) * kFormRounding * size / std::fabs(gamma[0]);
    return true;
}

// `settled` (for V itself) takes the solve settled in multiple precision first, where the
// extended solve alone can be wrong in every digit: an AR(25) with poles at 0.9999 at rate 7
// fitted as ARMA(8, 8) with c = 0.3 had every pole and zero within 1e-3 of the circle, its
// extended solve was refused, and the form gave V = -1.3e7 for 1.018 (the exact value, a
// 60-digit Yule-Walker solve of its coefficients). A multiple zero of mu pulled just inside the
// circle can lie beyond it as stored, where no V exists and the exact solve is negative; the
// extended solve's value then stands, as before: a tiny contamination's share of it is
// negligible.
bool autocovariancesOf(const RealVector& ar, std::int16_t p, const RealVector& ma, std::int16_t q,
                       std::int16_t lags, RealVector& gamma, bool settled) {
    long double rounding = 1.0L;
    const bool form = quadraticFormAutocovariances(ar, p, ma, q, lags, gamma, rounding);
    if (form && rounding <= kFormAccuracy) return true;
    ArmaModel process;
    process.alpha = ar;
    process.arOrder = p;
    process.mu = ma;
    process.maOrder = q;
    process.varEpsilon = 1.0;
    // A variance below that of the innovations (1) is no variance: the solve has failed.
    ArmaModel exact = process;
    if (settled && computeSettledAutocovariances(exact, lags) && exact.gamma[0] >= 1.0) {
        gamma = exact.gamma;
        return true;
    }
    if (computeAutocovariances(process, lags) && process.gamma[0] >= 1.0) {
        gamma = process.gamma;
        return true;
    }
    return form;
}

bool addMovingAverageGradient(const WhittleModel& model, double c, RealVector& muGradient) {
    const std::int16_t q = model.maOrder;
    RealVector squared{};
    for (int i = 0; i <= q; ++i)
        for (int j = 0; j <= q; ++j) squared[i + j] += model.mu[i] * model.mu[j];
    RealVector gammaX{};
    if (!autocovariancesOf(squared, static_cast<std::int16_t>(2 * q), model.alpha, model.arOrder, q,
                           gammaX, false))
        return false;
    for (int k = 1; k <= q; ++k) {
        double sum = 0.0;
        for (int j = 0; j <= q; ++j) sum += model.mu[j] * gammaX[std::abs(k - j)];
        muGradient[k] -= 2.0 * c * sum;
    }
    return true;
}

// The contamination's share of dQ/dalpha(1..p), added to the gradient; false where the
// autocovariances of the AR(mu) process cannot be computed. It needs no ARMA solve.
bool addAutoregressiveGradient(const WhittleModel& model, double c, RealVector& alphaGradient) {
    const std::int16_t p = model.arOrder;
    if (p == 0) return true;
    ExtendedLags gammaY{};
    if (!autoregressiveAutocovariances(model.maOrder, model.mu, p, gammaY)) return false;
    for (int k = 1; k <= p; ++k) {
        long double sum = 0.0L;
        for (int l = 0; l <= p; ++l)
            sum += model.alpha[l] * gammaY[static_cast<std::size_t>(std::abs(k - l))];
        alphaGradient[k] += static_cast<double>(2.0L * c * sum);
    }
    return true;
}

double contaminationPart(const WhittleModel& model, double c, RealVector* alphaGradient,
                         RealVector* muGradient) {
    RealVector variance{};
    if (!autocovariancesOf(model.mu, model.maOrder, model.alpha, model.arOrder, 0, variance, true))
        return -1.0;
    if (alphaGradient != nullptr && !addAutoregressiveGradient(model, c, *alphaGradient))
        return -1.0;
    if (muGradient != nullptr && model.maOrder > 0 &&
        !addMovingAverageGradient(model, c, *muGradient))
        return -1.0;
    return c * variance[0];
}

}  // namespace

namespace {

// The rule is evaluated in double precision with the operators at e^iw by Horner's rule, and
// Q is wanted to 1e-10 at most: the starts and hops run on the start rule, where the sampled
// process has power and |mu| stays well away from 0 at any sensible iterate. Around the
// sharpest fits both operators nearly vanish at the nodes of the process's peaks, and the
// polish's rules take the values there by the compensated rule (operator_at_nodes.h); the
// extended-precision squaredGain serves the fresh check.
//
// A block of nodes goes side by side through each step, so that the steps of different nodes
// overlap: node after node, every step waited on the one before (Horner's rule and the powers
// of e^iw are chains). Each sum still takes its terms node after node.
constexpr std::size_t kBlock = 64;

using BlockValues = std::array<double, kBlock>;

struct NodeBlock {
    std::size_t first = 0;  // the block's nodes are first..first + size - 1
    std::size_t size = 0;
    BlockValues aRe;  // alpha(e^iw)
    BlockValues aIm;
    BlockValues mRe;  // mu(e^iw)
    BlockValues mIm;
    BlockValues zRe;  // e^ikw
    BlockValues zIm;
    BlockValues scaleA;                          // d(weight h) / d Re(conj(a) e^ikw)
    BlockValues scaleM;                          // d(weight h) / d Re(conj(m) e^ikw)
    std::array<BlockValues, kNodeLags> termA{};  // the gradients' terms of lags 1..8
    std::array<BlockValues, kNodeLags> termM{};
};

// mu(e^iw) at the block's nodes: from the profile's room where it holds them for this mu, else
// afresh.
void muAtBlock(const WhittleNodes& nodes, const WhittleModel& model,
               const WhittleProfileSpace* gains, NodeBlock& block) {
    if (gains == nullptr) {
        settledOperatorAtNodes(nodes, model.mu, model.maOrder, block.first, block.size,
                               block.mRe.data(), block.mIm.data());
        return;
    }
    for (std::size_t b = 0; b < block.size; ++b) {
        const std::size_t j = block.first + b;
        block.mRe[b] = gains->muRe[j];
        block.mIm[b] = gains->muIm[j];
    }
}

// The block's terms of Q added to `sum`, and the scales of its gradient's terms: |a|^2 / |m|^2
// changes by 2 Re(conj(a) z^k) / |m|^2 in alpha(k), by -2 h Re(conj(m) z^k) / |m|^2 in mu(k).
double addBlockObjective(const WhittleNodes& nodes, NodeBlock& block, double sum) {
    for (std::size_t b = 0; b < block.size; ++b) {
        const std::size_t j = block.first + b;
        const double muGain = block.mRe[b] * block.mRe[b] + block.mIm[b] * block.mIm[b];
        const double h = (block.aRe[b] * block.aRe[b] + block.aIm[b] * block.aIm[b]) / muGain;
        sum += nodes.weight[j] * h;
        block.scaleA[b] = 2.0 * nodes.weight[j] / muGain;
        block.scaleM[b] = -block.scaleA[b] * h;
    }
    return sum;
}

// The block's terms of dQ/dalpha(1..p) and dQ/dmu(1..q) (p or q 0 where not asked for), the
// powers of e^iw rotated once for both: scaleA Re(conj(a) e^ikw) in termA[k - 1], scaleM
// Re(conj(m) e^ikw) in termM[k - 1].
NODE_LANES void blockGradientTerms(const WhittleNodes& nodes, NodeBlock& block, int p, int q) {
    for (std::size_t b = 0; b < block.size; ++b) {
        block.zRe[b] = 1.0;
        block.zIm[b] = 0.0;
    }
    for (int k = 1; k <= std::max(p, q); ++k) {
        for (std::size_t b = 0; b < block.size; ++b) {
            const std::size_t j = block.first + b;
            const double nextRe = block.zRe[b] * nodes.cosine[j] - block.zIm[b] * nodes.sine[j];
            block.zIm[b] = block.zRe[b] * nodes.sine[j] + block.zIm[b] * nodes.cosine[j];
            block.zRe[b] = nextRe;
        }
        const auto row = static_cast<std::size_t>(k - 1);
        if (k <= p)
            for (std::size_t b = 0; b < block.size; ++b)
                block.termA[row][b] =
                    block.scaleA[b] * (block.aRe[b] * block.zRe[b] + block.aIm[b] * block.zIm[b]);
        if (k <= q)
            for (std::size_t b = 0; b < block.size; ++b)
                block.termM[row][b] =
                    block.scaleM[b] * (block.mRe[b] * block.zRe[b] + block.mIm[b] * block.zIm[b]);
    }
}

// The terms of lags 1..8 added to sums[0..7] node after node, every lag's sum beside the
// others (a sum alone waits on each addition before the next); the rows beyond the lags
// asked for hold zeros.
void addTerms(const std::array<BlockValues, kNodeLags>& terms, std::size_t size,
              std::array<double, kNodeLags>& sums) {
    for (std::size_t b = 0; b < size; ++b) {
        // Unrolled, the sums stay in registers.
#pragma GCC unroll 8
        for (std::size_t k = 0; k < kNodeLags; ++k) sums[k] += terms[k][b];
    }
}

// A block's terms of lags 1..n added to gradient(1..n), n = 0 where it is not asked for.
void addBlockGradient(const std::array<BlockValues, kNodeLags>& terms, std::size_t size, int n,
                      RealVector* gradient) {
    if (n == 0) return;
    std::array<double, kNodeLags> sums{};
    for (int k = 1; k <= n; ++k) sums[static_cast<std::size_t>(k - 1)] = (*gradient)[k];
    addTerms(terms, size, sums);
    for (int k = 1; k <= n; ++k) (*gradient)[k] = sums[static_cast<std::size_t>(k - 1)];
}

// The rule's part of Q (all but the contamination's), with its gradients when asked for;
// mu(e^iw) at the nodes from `gains` when it is not null.
double ruleObjective(const WhittleNodes& nodes, const WhittleModel& model,
                     RealVector* alphaGradient, RealVector* muGradient,
                     const WhittleProfileSpace* gains) {
    if (alphaGradient != nullptr) alphaGradient->fill(0.0);
    if (muGradient != nullptr) muGradient->fill(0.0);
    const int p = alphaGradient != nullptr ? model.arOrder : 0;
    const int q = muGradient != nullptr ? model.maOrder : 0;
    NodeBlock block;
    double sum = 0.0;
    const auto count = static_cast<std::size_t>(nodes.count);
    for (block.first = 0; block.first < count; block.first += kBlock) {
        block.size = std::min(kBlock, count - block.first);
        settledOperatorAtNodes(nodes, model.alpha, model.arOrder, block.first, block.size,
                               block.aRe.data(), block.aIm.data());
        muAtBlock(nodes, model, gains, block);
        sum = addBlockObjective(nodes, block, sum);
        blockGradientTerms(nodes, block, p, q);
        addBlockGradient(block.termA, block.size, p, alphaGradient);
        addBlockGradient(block.termM, block.size, q, muGradient);
    }
    return sum;
}

}  // namespace

double whittleObjective(const WhittleNodes& nodes, const WhittleModel& model,
                        RealVector* alphaGradient, RealVector* muGradient) {
    double sum = ruleObjective(nodes, model, alphaGradient, muGradient, nullptr);
    if (nodes.contamination > 0.0) {
        const double part =
            contaminationPart(model, nodes.contamination, alphaGradient, muGradient);
        if (part < 0.0) return std::numeric_limits<double>::max();
        sum += part;
    }
    return sum;
}

namespace {

using Autocovariances = std::array<long double, kMaxWhittleOrder + 1>;
static_assert(kMaxWhittleOrder <= kNodeLags && kNodeLags == 8,
              "the rule tabulates the cosines of every lag fitted, summed in two passes of four");

// r(0..lags) of the profile's weights on the nodes, lags in 0..8: lags 0..4, then 5..8 where
// they are asked for, each sum in a register and node after node, beside the others (one sum
// alone waits on each addition before the next).
void sumOverNodes(const WhittleNodes& nodes, const WhittleProfileSpace& space, std::size_t lags,
                  Autocovariances& r) {
    const auto count = static_cast<std::size_t>(nodes.count);
    const long double* rows = nodes.lagCosine.data();
    std::array<long double, 5> low{};
    for (std::size_t j = 0; j < count; ++j) {
        const long double weight = space.profileWeight[j];
        low[0] += weight;
        low[1] += weight * rows[j];
        low[2] += weight * rows[count + j];
        low[3] += weight * rows[2 * count + j];
        low[4] += weight * rows[3 * count + j];
    }
    for (std::size_t k = 0; k <= std::min<std::size_t>(lags, 4); ++k) r[k] = low[k];
    if (lags > 4) {
        rows += 4 * count;
        std::array<long double, 4> high{};
        for (std::size_t j = 0; j < count; ++j) {
            const long double weight = space.profileWeight[j];
            high[0] += weight * rows[j];
            high[1] += weight * rows[count + j];
            high[2] += weight * rows[2 * count + j];
            high[3] += weight * rows[3 * count + j];
        }
        for (std::size_t k = 5; k <= lags; ++k) r[k] = high[k - 5];
    }
}

// r(k) = integral of g(w) cos(kw) / |mu(e^iw)|^2 over -pi..pi on the nodes, k = 0..p,
// accumulated in extended precision with cos(kw) from the rule's table; the
// contamination adds c times the autocovariances of the AR process with operator mu, from its
// lattice. mu(e^iw) at the nodes is kept in `space` for the rule's sums that follow with the
// same mu.
void profileAutocovariances(const WhittleNodes& nodes, const WhittleModel& model,
                            Autocovariances& r, WhittleProfileSpace& space) {
    const std::int16_t p = model.arOrder;
    const auto count = static_cast<std::size_t>(nodes.count);
    settledOperatorAtNodes(nodes, model.mu, model.maOrder, 0, count, space.muRe.data(),
                           space.muIm.data());
    r.fill(0.0L);
    for (std::size_t j = 0; j < count; ++j) {
        const double muGain = space.muRe[j] * space.muRe[j] + space.muIm[j] * space.muIm[j];
        space.profileWeight[j] = nodes.weight[j] / muGain;
    }
    sumOverNodes(nodes, space, static_cast<std::size_t>(p), r);
    if (nodes.contamination > 0.0) {
        ExtendedLags gamma{};
        latticeAutocovariances(space.lattice, p, gamma);
        for (int k = 0; k <= p; ++k)
            r[static_cast<std::size_t>(k)] +=
                nodes.contamination * gamma[static_cast<std::size_t>(k)];
    }
}

}  // namespace

namespace {

// Below this bound on the condition number of R (n times Cybenko's, from the recursion) alpha
// from the recursion in extended precision is within some 1e-11 of the rule's minimum
// (relative), and Q within rounding of it: the refinement, a pass over the nodes, is skipped.
constexpr long double kUnrefinedCondition = 1e7L;

// One step of iterative refinement of alpha: Q is quadratic in alpha with Hessian 2 R,
// R(k, l) = r(|k - l|), k and l in 1..p, so alpha - R^-1 (dQ/dalpha) / 2 is its minimum, the
// gradient taken on the nodes from the residual alpha(e^iw) itself. Where the spectrum is
// sharp and sampled fast R has a condition of 1e12 and more, and the recursion's alpha
// alone leaves Q some 1e-5 above the minimum of the rule; one step brings it to rounding.
void refineAutoregression(const WhittleNodes& nodes, const Autocovariances& r,
                          WhittleProfileSpace& space, WhittleModel& model) {
    const std::int16_t p = model.arOrder;
    // Not cleared: the solve reads rows and columns 1..p, all written here.
    ExtendedMatrix& hessian = space.hessian;
    for (int k = 1; k <= p; ++k)
        for (int l = 1; l <= p; ++l)
            hessian[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] =
                r[static_cast<std::size_t>(std::abs(k - l))];
    ExtendedFactors& factors = space.factors;
    if (!factorLinearSystem(1, p, hessian, factors)) return;
    // dQ/dalpha alone, the contamination's share from mu's lattice.
    RealVector gradient{};
    ruleObjective(nodes, model, &gradient, nullptr, &space);
    if (nodes.contamination > 0.0) {
        RealVector share{};
        latticeMovingAverageVariance(space.lattice, model.alpha, p, &share, nullptr);
        for (int k = 1; k <= p; ++k) gradient[k] += nodes.contamination * share[k];
    }
    ExtendedVector b{};
    for (int k = 1; k <= p; ++k) b[static_cast<std::size_t>(k)] = -0.5L * gradient[k];
    ExtendedVector step{};
    if (!solveFactored(factors, b, step)) return;
    for (int k = 1; k <= p; ++k)
        model.alpha[k] = static_cast<double>(model.alpha[k] + step[static_cast<std::size_t>(k)]);
}

// mu from kappa with its Jacobian (from model.mu as it is when kappa is null), and mu's lattice
// where the process is contaminated; false where mu has no lattice.
bool operatorOfKappas(const WhittleNodes& nodes, const double* kappa, WhittleModel& model,
                      OperatorJacobian& jacobian, WhittleProfileSpace& space) {
    const std::int16_t q = model.maOrder;
    if (kappa != nullptr) operatorFromPartialAutocorrelations(q, kappa, model.mu, jacobian);
    if (!(nodes.contamination > 0.0)) return true;
    std::array<double, kMaxWhittleOrder> own{};
    if (kappa == nullptr) {
        if (!partialAutocorrelationsOf(q, model.mu, own.data())) return false;
        kappa = own.data();
    }
    buildAutoregressiveLattice(q, kappa, space.lattice);
    return true;
}

// Above this bound on the condition number of R the refinement's own Hessian, R rounded at
// 1e-19 of r(0), is too near singular for its one step to reach the rule's minimum: the sharpest
// AR(25) at rate 4 fitted as ARMA(8, 8) with c = 0.05 met 9e17 on a polish rule, and the
// refined alpha lay 3e-6 above the candidate's own alpha there. On the polish's rules the least
// squares, refined itself, takes such a mu; the starts and hops keep the cheaper recursion.
constexpr long double kRecursionCondition = 1e16L;

// alpha for mu: the prediction-error operator of the profile's autocovariances, refined where
// their matrix is ill-conditioned; where rounding leaves it not positive definite, or on the
// polish's rules nearly so, the least squares on the nodes themselves. False where neither
// gives a finite alpha.
bool profiledAutoregression(const WhittleNodes& nodes, WhittleModel& model,
                            WhittleProfileSpace& space) {
    Autocovariances r{};
    profileAutocovariances(nodes, model, r, space);
    long double condition = 0.0L;
    if (!predictionErrorOperator(model.arOrder, r, model.alpha, &condition) ||
        (nodes.compensated && model.arOrder * condition > kRecursionCondition))
        return leastSquaresAutoregression(nodes, space, model);
    if (model.arOrder > 0 && !(model.arOrder * condition <= kUnrefinedCondition))
        refineAutoregression(nodes, r, space, model);
    return true;
}

}  // namespace

double profiledWhittleObjective(const WhittleNodes& nodes, const double* kappa, WhittleModel& model,
                                double* kappaGradient, WhittleProfileSpace& space) {
    const std::int16_t q = model.maOrder;
    const double c = nodes.contamination;
    OperatorJacobian jacobian{};
    if (!operatorOfKappas(nodes, kappa, model, jacobian, space) ||
        !profiledAutoregression(nodes, model, space)) {
        if (kappaGradient != nullptr) std::fill(kappaGradient, kappaGradient + q, 0.0);
        return std::numeric_limits<double>::max();
    }
    RealVector muGradient{};
    double value = ruleObjective(nodes, model, nullptr,
                                 kappaGradient != nullptr ? &muGradient : nullptr, &space);
    RealVector shareGradient{};
    if (c > 0.0) {
        value += static_cast<double>(
            c * latticeMovingAverageVariance(space.lattice, model.alpha, model.arOrder, nullptr,
                                             kappaGradient != nullptr ? &shareGradient : nullptr));
    }
    if (kappaGradient == nullptr) return value;
    for (int i = 1; i <= q; ++i) {
        double sum = c * shareGradient[i];
        for (int j = 1; j <= q; ++j) sum += muGradient[j] * jacobian[j][i];
        kappaGradient[i - 1] = sum;
    }
    return value;
}

long double adaptiveWhittleObjective(const WhittleProcess& process, const WhittleModel& model,
                                     WhittleQuadrature& workspace, const PieceSharing* sharing) {
    const long double shaped = adaptiveWhittleIntegral(process, model, workspace, sharing);
    long double q = shaped / adaptiveDensityIntegral(process, workspace, sharing);
    if (process.contamination > 0.0) {
        q += static_cast<long double>(
            contaminationPart(model, process.contamination, nullptr, nullptr));
    }
    return q;
}

double contaminationShare(const WhittleModel& model, double contamination) {
    const double part = contaminationPart(model, contamination, nullptr, nullptr);
    return part < 0.0 ? std::numeric_limits<double>::infinity() : part;
}

void whittleAutocorrelations(const WhittleNodes& nodes, std::int16_t lags, RealVector& rho) {
    for (int k = 0; k <= lags; ++k) rho[k] = 0.0;
    for (int j = 0; j < nodes.count; ++j) {
        const auto i = static_cast<std::size_t>(j);
        double zRe = 1.0;
        double zIm = 0.0;
        for (int k = 0; k <= lags; ++k) {
            rho[k] += nodes.weight[i] * zRe;
            const double nextRe = zRe * nodes.cosine[i] - zIm * nodes.sine[i];
            zIm = zRe * nodes.sine[i] + zIm * nodes.cosine[i];
            zRe = nextRe;
        }
    }
    rho[0] += nodes.contamination;
}

}  // namespace kaldervine
