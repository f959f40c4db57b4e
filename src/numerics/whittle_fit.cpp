// The likelihood fit: angles of the partial autocorrelations of both operators optimised by
// NLopt's L-BFGS (through its C interface, which reports by status and never throws) from
// several starts, then polished and checked against a fresh adaptive integration.
#include "numerics/whittle_fit.h"

#include <nlopt.h>

#include <array>
#include <cmath>
#include <limits>

#include "model/polynomial_roots.h"
#include "numerics/estimate_validity.h"
#include "numerics/estimation.h"
#include "numerics/whittle_parametrisation.h"
#include "platform/console.h"

namespace kaldervine {
namespace {

constexpr int kMaxAngles = 2 * kMaxWhittleOrder;
using Angles = std::array<double, kMaxAngles>;  // theta of alpha(1..p), then of mu(1..q)

// The starts stop at a relative change of Q of 1e-10: they only rank the basins, on the rule
// adapted to f alone. The polishing runs stop at 1e-15, on rules adapted to the best model's
// integrand; the accuracy of Q asked for is 1e-6, that of coefficients of a well-posed fit 1e-4.
constexpr double kStartTolerance = 1e-10;
constexpr double kPolishTolerance = 1e-15;
constexpr int kStartEvaluations = 400;
constexpr int kPolishEvaluations = 4000;
// The polished model is final when Q on the rule rebuilt around it agrees with Q on the rule
// it was polished on to this (relative); at most six rebuilds.
constexpr double kRuleAgreement = 1e-10;
constexpr int kRuleRebuilds = 6;

struct FitProblem {
    const WhittleNodes* nodes = nullptr;  // the rule of the current run
    std::int16_t p = 0;
    std::int16_t q = 0;
};

WhittleModel modelFromAngles(const FitProblem& problem, const double* x,
                             OperatorJacobian& alphaJacobian, OperatorJacobian& muJacobian) {
    WhittleModel model;
    model.arOrder = problem.p;
    model.maOrder = problem.q;
    operatorFromAngles(problem.p, x, model.alpha, alphaJacobian);
    operatorFromAngles(problem.q, x + problem.p, model.mu, muJacobian);
    return model;
}

// Q and its gradient in the angles: the coefficient gradient times the recursion's Jacobian.
double objectiveInAngles(unsigned n, const double* x, double* gradient, void* data) {
    const auto& problem = *static_cast<const FitProblem*>(data);
    OperatorJacobian alphaJacobian{};
    OperatorJacobian muJacobian{};
    const WhittleModel model = modelFromAngles(problem, x, alphaJacobian, muJacobian);
    RealVector alphaGradient{};
    RealVector muGradient{};
    const bool wanted = gradient != nullptr;
    const double value = whittleObjective(*problem.nodes, model, wanted ? &alphaGradient : nullptr,
                                          wanted ? &muGradient : nullptr);
    if (!wanted) return value;
    for (unsigned i = 0; i < n; ++i) gradient[i] = 0.0;
    for (int i = 1; i <= problem.p; ++i)
        for (int j = 1; j <= problem.p; ++j)
            gradient[i - 1] += alphaGradient[j] * alphaJacobian[j][i];
    for (int i = 1; i <= problem.q; ++i)
        for (int j = 1; j <= problem.q; ++j)
            gradient[problem.p + i - 1] += muGradient[j] * muJacobian[j][i];
    return value;
}

// One local run from x; x becomes the run's best point. Returns Q there, or infinity when
// NLopt failed before finding a finite value. A run stopped by round-off has still found
// its best point.
double localRun(FitProblem& problem, Angles& x, double tolerance, int evaluations) {
    const auto n = static_cast<unsigned>(problem.p + problem.q);
    nlopt_opt optimiser = nlopt_create(NLOPT_LD_LBFGS, n);
    if (optimiser == nullptr) return std::numeric_limits<double>::infinity();
    nlopt_set_min_objective(optimiser, objectiveInAngles, &problem);
    nlopt_set_lower_bounds1(optimiser, -kMaxWhittleAngle);
    nlopt_set_upper_bounds1(optimiser, kMaxWhittleAngle);
    nlopt_set_ftol_rel(optimiser, tolerance);
    nlopt_set_xtol_rel(optimiser, tolerance);
    nlopt_set_maxeval(optimiser, evaluations);
    double value = std::numeric_limits<double>::infinity();
    const nlopt_result result = nlopt_optimize(optimiser, x.data(), &value);
    nlopt_destroy(optimiser);
    const bool usable = result > 0 || result == NLOPT_ROUNDOFF_LIMITED;
    return usable && std::isfinite(value) ? value : std::numeric_limits<double>::infinity();
}

void fillAngles(Angles& x, int from, int to, double value, bool alternate) {
    for (int i = from; i < to; ++i) {
        x[static_cast<std::size_t>(i)] = (alternate && (i - from) % 2 == 1) ? -value : value;
    }
}

// The Yule-Walker autoregression of order p on the sampled autocorrelations, as angles.
bool yuleWalkerStart(const FitProblem& problem, const RealVector& rho, Angles& x) {
    RealVector alpha{};
    double v = 0.0;
    if (!estimateAutoregressive(problem.p, 0, rho, v, alpha)) return false;
    return anglesFromOperator(problem.p, alpha, x.data());
}

// The autocovariance estimate (its iteration line goes to a console nobody reads), when it
// is stationary and invertible.
bool autocovarianceStart(const FitProblem& problem, const RealVector& rho, Angles& x) {
    Console scratch;
    openScriptedConsole(scratch, {});
    RealVector alpha{};
    RealVector mu{};
    mu[0] = 1.0;
    double varEpsilon = 0.0;
    if (!estimateMisspecifiedModel(scratch, problem.p, problem.q, rho, varEpsilon, mu, alpha))
        return false;
    return anglesFromOperator(problem.p, alpha, x.data()) &&
           anglesFromOperator(problem.q, mu, x.data() + problem.p);
}

constexpr int kMaxStarts = 10;

struct Starts {
    std::array<Angles, kMaxStarts> x{};
    int count = 0;
    void add(const Angles& start) { x[static_cast<std::size_t>(count++)] = start; }
};

// White noise; the Yule-Walker autoregression with mu = 1, and with mu leaning towards a
// zero at -1 or at +1 (the boundary minima of over-rapid sampling); the autocovariance
// estimate; two patterns spread over the region.
Starts startingPoints(const FitProblem& problem, const WhittleNodes& nodes) {
    const int p = problem.p;
    const int n = problem.p + problem.q;
    RealVector rho{};
    whittleAutocorrelations(nodes, static_cast<std::int16_t>(n + 1), rho);
    Starts starts;
    Angles x{};
    starts.add(x);
    if (yuleWalkerStart(problem, rho, x)) {
        starts.add(x);
        if (problem.q > 0) {
            fillAngles(x, p, n, 1.5, false);
            starts.add(x);
            fillAngles(x, p, n, -1.5, false);
            starts.add(x);
        }
    }
    if (problem.q > 0 && autocovarianceStart(problem, rho, x)) starts.add(x);
    fillAngles(x, 0, p, 0.7, true);
    fillAngles(x, p, n, -0.7, true);
    starts.add(x);
    fillAngles(x, 0, p, -0.7, false);
    fillAngles(x, p, n, 0.7, false);
    starts.add(x);
    return starts;
}

WhittleModel modelOf(const FitProblem& problem, const Angles& x) {
    OperatorJacobian alphaJacobian{};
    OperatorJacobian muJacobian{};
    return modelFromAngles(problem, x.data(), alphaJacobian, muJacobian);
}

// The best angles on the rule for every order (i, j) below the one asked for, i in 0..p and
// j in 0..q: the minimum of a model is a point of every larger one (a zero last partial
// autocorrelation adds nothing), so the minima of (i - 1, j) and (i, j - 1) so extended are
// starts for (i, j) that no larger search does worse than. Built once per fit, on the rule
// adapted to f, ranked by that rule alone: they are only starts.
struct Ladder {
    std::array<std::array<Angles, kMaxWhittleOrder + 1>, kMaxWhittleOrder + 1> x{};
};

// The angles of (i - 1, j) with a zero alpha angle inserted at index i - 1, before mu's.
Angles widenedAutoregression(const Angles& smaller, int i, int j) {
    Angles x{};
    const auto before = static_cast<std::size_t>(i - 1);
    for (std::size_t k = 0; k < before; ++k) x[k] = smaller[k];
    for (std::size_t k = 0; k < static_cast<std::size_t>(j); ++k)
        x[before + 1 + k] = smaller[before + k];
    return x;
}

// The angles of (i, j - 1) with a zero mu angle appended: already so laid out.
Angles widenedMovingAverage(const Angles& smaller) {
    return smaller;
}

void nestedStarts(const Ladder& ladder, int i, int j, Starts& starts) {
    const auto at = [&](int a, int b) -> const Angles& {
        return ladder.x[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    };
    if (i > 0) starts.add(widenedAutoregression(at(i - 1, j), i, j));
    if (j > 0) starts.add(widenedMovingAverage(at(i, j - 1)));
}

void buildLadder(const WhittleNodes& nodes, std::int16_t p, std::int16_t q, Ladder& ladder) {
    for (int i = 0; i <= p; ++i) {
        for (int j = 0; j <= q; ++j) {
            if (i + j == 0 || (i == p && j == q)) continue;
            FitProblem cell{&nodes, static_cast<std::int16_t>(i), static_cast<std::int16_t>(j)};
            Starts starts;
            nestedStarts(ladder, i, j, starts);
            double bestValue = std::numeric_limits<double>::infinity();
            for (int k = 0; k < starts.count; ++k) {
                Angles x = starts.x[static_cast<std::size_t>(k)];
                const double value = localRun(cell, x, kStartTolerance, kStartEvaluations);
                if (!(value < bestValue)) continue;
                bestValue = value;
                ladder.x[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = x;
            }
        }
    }
}

// The best of the local runs from every start, ranked by a fresh adaptive integration: on the
// rule adapted to f alone a run can reach a sharp model whose peaks fall between the nodes,
// with a Q below the true minimum.
double bestOfStarts(FitProblem& problem, const WhittleProcess& process, const Starts& starts,
                    Angles& best) {
    double bestValue = std::numeric_limits<double>::infinity();
    for (int i = 0; i < starts.count; ++i) {
        Angles x = starts.x[static_cast<std::size_t>(i)];
        // The error of the rule lowers Q where it matters, so a run whose Q on the rule is
        // already above the best fresh value is not integrated afresh.
        if (!(localRun(problem, x, kStartTolerance, kStartEvaluations) < bestValue)) continue;
        const auto value =
            static_cast<double>(adaptiveWhittleObjective(process, modelOf(problem, x)));
        if (value < bestValue) {
            bestValue = value;
            best = x;
        }
    }
    return bestValue;
}

bool zeroOnUnitCircle(const WhittleModel& model) {
    if (model.maOrder < 1) return false;
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(model.maOrder, model.mu, roots, polar);
    for (int i = 1; i <= model.maOrder; ++i) {
        // Beyond as well: the root finder scatters a multiple zero on the circle to both sides.
        if (std::hypot(roots[i].re, roots[i].im) >= 1.0 - kBoundaryZeroTolerance) return true;
    }
    return false;
}

// c(j) s^j, j = 0..n: the operator whose roots are those of c times s.
void shrinkRoots(RealVector& c, std::int16_t n, double s) {
    double power = 1.0;
    for (int j = 1; j <= n; ++j) {
        power *= s;
        c[static_cast<std::size_t>(j)] *= power;
    }
}

// The fit approaches a minimum on the boundary until its partial autocorrelations are within
// about 1e-10 of +-1, where the root finder can place a root on or beyond the circle that the
// program's own test of stationarity and invertibility (modulus below 1 - 1e-9) rejects. Such
// an operator has all its roots pulled in by the factor 1 - d, d = 4e-9 doubled until the
// test passes; near a boundary minimum Q then grows by about d times the number of zeros on
// the circle (relative), a few 1e-8 for a simple zero. A zero of multiplicity k on the circle
// (four zeros at -1 in an MA(4) fitted at rate 2) is resolved by the root finder only to about
// (1e-19)^(1/k), its extended-precision polish: passing its test would cost Q some 1e-4 for
// k = 4 and several per cent for k = 7. The pull stops where it would cost Q more than 5e-8
// (d n <= 5e-8): Q's accuracy comes first, and such a fit names its zero on the circle.
void pullInsideUnitCircle(const RealVector& c, std::int16_t n, bool stationary, RealVector& out) {
    out = c;
    const auto inside = [&](const RealVector& v) {
        return stationary ? operatorStationary(v, n) : operatorInvertible(v, n);
    };
    for (double d = 4e-9; d * n <= 5e-8 && !inside(out); d *= 2.0) {
        out = c;
        shrinkRoots(out, n, 1.0 - d);
    }
}

// Rebuilds the rule around the integrand of the current best and polishes from it, until the
// rule rebuilt around the polished model gives it the same Q: a rule adapted to f alone cannot
// resolve the sharp features of high-order fits, whose roots crowd the circle and the band's
// edge, and the features move while the model is polished. Each rule is built into the spare
// of the two, so that a model too sharp for the node room keeps the last rule that held.
void polishOnAdaptedRules(FitProblem& problem, const WhittleProcess& process,
                          std::array<WhittleNodes, 2>& rules, Angles& best, double& value) {
    for (int round = 0; round < kRuleRebuilds; ++round) {
        WhittleNodes& spare = problem.nodes == &rules[0] ? rules[1] : rules[0];
        if (!buildWhittleNodes(process, modelOf(problem, best), spare)) return;
        problem.nodes = &spare;
        const double rebuilt = whittleObjective(spare, modelOf(problem, best), nullptr, nullptr);
        const bool agreed = round > 0 && std::fabs(rebuilt - value) <= kRuleAgreement * rebuilt;
        value = rebuilt;
        if (agreed) return;
        Angles polished = best;
        const double polishedValue =
            localRun(problem, polished, kPolishTolerance, kPolishEvaluations);
        if (polishedValue < value) {
            best = polished;
            value = polishedValue;
        }
    }
}

}  // namespace

namespace {

// The fitted model pulled strictly inside the circle, its Q by a fresh integration (its
// varEpsilon), the rule's difference from it, and whether a zero lies on the circle.
void finishEstimate(const FitProblem& problem, const WhittleProcess& process,
                    const WhittleModel& polished, WhittleEstimate& estimate) {
    estimate.model = polished;
    pullInsideUnitCircle(polished.alpha, problem.p, true, estimate.model.alpha);
    pullInsideUnitCircle(polished.mu, problem.q, false, estimate.model.mu);
    const long double fresh = adaptiveWhittleObjective(process, estimate.model);
    estimate.varEpsilon = static_cast<double>(fresh);
    // The rule's Q of the model returned, pulled in or not.
    const double ruled = whittleObjective(*problem.nodes, estimate.model, nullptr, nullptr);
    estimate.quadratureDifference = static_cast<double>(std::fabs(fresh - ruled) / fresh);
    estimate.zeroOnUnitCircle = zeroOnUnitCircle(estimate.model);
    estimate.status = WhittleStatus::Fitted;
}

}  // namespace

WhittleEstimate fitWhittleModel(const ArmaModel& specified, std::int16_t rate, double contamination,
                                std::int16_t p, std::int16_t q) {
    WhittleEstimate estimate;
    WhittleProcess process;
    describeWhittleProcess(specified, rate, contamination, process);
    // 192 KiB each: kept off the stack; the fit runs on one thread.
    static std::array<WhittleNodes, 2> rules;
    WhittleNodes& nodes = rules[0];
    WhittleModel flat;
    flat.alpha[0] = 1.0;
    flat.mu[0] = 1.0;
    if (!buildWhittleNodes(process, flat, nodes)) {
        estimate.status = WhittleStatus::NodesExhausted;
        return estimate;
    }
    FitProblem problem{&nodes, p, q};
    Angles best{};
    double value = whittleObjective(nodes, flat, nullptr, nullptr);
    if (p + q > 0) {
        Ladder ladder;  // 10 KiB
        buildLadder(nodes, p, q, ladder);
        Starts starts = startingPoints(problem, nodes);
        nestedStarts(ladder, p, q, starts);
        value = bestOfStarts(problem, process, starts, best);
    }
    if (!std::isfinite(value)) return estimate;
    if (p + q > 0) polishOnAdaptedRules(problem, process, rules, best, value);
    finishEstimate(problem, process, modelOf(problem, best), estimate);
    return estimate;
}

}  // namespace kaldervine
