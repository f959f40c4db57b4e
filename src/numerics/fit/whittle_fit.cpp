// The likelihood fit: the partial autocorrelations of mu optimised by NLopt's L-BFGS (through
// its C interface, which reports by status and never throws) within the closed cube, alpha
// profiled out exactly for each mu, from several starts; the best polished on rules rebuilt
// around it.
#include "numerics/fit/whittle_fit.h"

#include <nlopt.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "numerics/fit/ahead_slot.h"
#include "numerics/fit/estimate_validity.h"
#include "numerics/fit/estimation.h"
#include "numerics/fit/whittle_parametrisation.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

using Kappas = std::array<double, kMaxWhittleOrder>;  // kappa of mu(1..q)

// The starts stop at a relative change of Q of 1e-10: they only rank the basins, on the rule
// adapted to f alone. The polishing runs stop at 1e-15, on rules adapted to the best model's
// integrand; the accuracy of Q asked for is 1e-6, that of coefficients of a well-posed fit 1e-4.
// A contaminated fit's own starts and hops stop at 1e-8, or after 80 and 40 evaluations: they
// are many, in narrow valleys where L-BFGS creeps for its last digits, and its lowest minima
// are polished in any case (over the benchmark grid the caps move no minimum; half of them,
// 40 and 25, lose basins); its ladder keeps 1e-10, its minima being the starts of the cells
// above. Every ladder's runs stop after 100 evaluations: a sharp process's ladder of 79 orders
// made some 11,000 of them over thousands of nodes, and the cap saves a third of them while
// moving no minimum of the benchmark grid by 1e-7.
constexpr double kStartTolerance = 1e-10;
constexpr double kContaminatedStartTolerance = 1e-8;
constexpr int kContaminatedStartEvaluations = 80;
constexpr int kHopEvaluations = 40;
constexpr double kPolishTolerance = 1e-15;
constexpr int kStartEvaluations = 400;
constexpr int kLadderEvaluations = 100;
constexpr int kPolishEvaluations = 4000;
// A contaminated polishing run creeps along its valley: the AR(25) of the benchmarks at rate 1,
// fitted as ARMA(8, 8) with c = 0.3, spent 6600 evaluations on a rule of 700 nodes in one run,
// 0.8 s, for a candidate that another then beat. Each rebuild of the rule starts a run afresh,
// so the cap spreads a long descent over the rebuilds; over both benchmark grids it moves no
// minimum by 1e-8 and takes a quarter to a half off the slowest fits (400 lost a basin of that
// AR(25)).
constexpr int kContaminatedPolishEvaluations = 1000;
// The polished model is final when Q on the rule rebuilt around it agrees with Q on the rule
// it was polished on to this (relative); at most six rebuilds.
constexpr double kRuleAgreement = 1e-8;
constexpr int kRuleRebuilds = 6;

// The search runs over mu alone: for each mu the best alpha is the prediction-error operator
// of g / |mu|^2 (profiledWhittleObjective), so that the autoregressive part, however sharp,
// is always at its exact minimum and only q dimensions remain to be searched.
struct FitProblem {
    const WhittleNodes* nodes = nullptr;  // the rule of the current run
    std::int16_t p = 0;
    std::int16_t q = 0;
    std::int16_t rate = 1;
    WhittleProfileSpace* profile = nullptr;  // the fit's own
    const WhittleProgress* progress = nullptr;
    AheadSlot* ahead = nullptr;  // of a polish run ahead of its turn, which may be cancelled
    const std::atomic<double>* sharedBest = nullptr;  // the best kept, for a run ahead
};

void reportProgress(const FitProblem& problem) {
    if (problem.progress != nullptr && problem.progress->report != nullptr)
        problem.progress->report(problem.progress->user);
}

// The model of mu's partial autocorrelations x with its profiled alpha; Q, and the gradient
// in x when asked for.
double profiledModel(const FitProblem& problem, const double* x, WhittleModel& model,
                     double* gradient) {
    model.arOrder = problem.p;
    model.maOrder = problem.q;
    return profiledWhittleObjective(*problem.nodes, x, model, gradient, *problem.profile);
}

// One local run's view of the problem: the coordinates it searches and the lowest point it
// has evaluated. A contaminated run searches u = atanh(kappa): its minimum lies inside the
// cube, as near a face as the contamination is small, where Q's curvature in kappa grows as
// the inverse cube of the distance; in u the distance is logarithmic and the valley's
// conditioning several orders milder.
struct LocalRun {
    const FitProblem* problem = nullptr;
    bool warped = false;
    nlopt_opt optimiser = nullptr;
    Kappas best{};  // in kappa
    double bestValue = std::numeric_limits<double>::infinity();
};

double objectiveInKappas(unsigned /*n*/, const double* x, double* gradient, void* data) {
    auto& run = *static_cast<LocalRun*>(data);
    const FitProblem& problem = *run.problem;
    if (problem.ahead != nullptr && aheadCancelled(*problem.ahead)) nlopt_force_stop(run.optimiser);
    Kappas kappa{};
    for (int i = 0; i < problem.q; ++i)
        kappa[static_cast<std::size_t>(i)] = run.warped ? std::tanh(x[i]) : x[i];
    WhittleModel model;
    const double value = profiledModel(problem, kappa.data(), model, gradient);
    if (run.warped && gradient != nullptr) {
        for (int i = 0; i < problem.q; ++i) {
            const double k = kappa[static_cast<std::size_t>(i)];
            gradient[i] *= 1.0 - k * k;
        }
    }
    if (value < run.bestValue && value < std::numeric_limits<double>::max()) {
        run.bestValue = value;
        run.best = kappa;
    }
    return value;
}

WhittleModel modelOf(const FitProblem& problem, const Kappas& x) {
    WhittleModel model;
    profiledModel(problem, x.data(), model, nullptr);
    return model;
}

double valueOf(const FitProblem& problem, const Kappas& x) {
    WhittleModel model;
    return profiledModel(problem, x.data(), model, nullptr);
}

// Whether mu has a zero on the unit circle (within kUnitCircleTolerance of it, as the program's
// own test of invertibility has it) at an argument inside the band |w| <= pi / r, where the sampled
// process has power: Q is infinite there, though a rule whose nodes miss the zero finds it small,
// and the search's cube reaches such zeros on its faces.
bool zeroOnCircleInBand(const FitProblem& problem, const Kappas& x) {
    if (problem.q == 0) return false;
    RealVector mu{};
    OperatorJacobian jacobian{};
    operatorFromPartialAutocorrelations(problem.q, x.data(), mu, jacobian);
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(problem.q, mu, roots, polar);
    for (int i = 1; i <= problem.q; ++i) {
        const bool onCircle = std::hypot(roots[i].re, roots[i].im) >= 1.0 - kUnitCircleTolerance;
        const double argument = std::fabs(std::atan2(roots[i].im, roots[i].re));
        if (onCircle && argument * problem.rate <= std::numbers::pi) return true;
    }
    return false;
}

// One bounded run of NLopt's L-BFGS from x within [-bound, bound]^q (in kappa; warped, in
// u = atanh(kappa) within the image of the cube); x becomes the lowest point the run
// evaluated. Returns Q there, or infinity when it found no finite value. The lowest point
// is kept whatever the run's status: a run stopped by round-off, or by a line search that
// found no lower point along its direction (NLopt's failure, frequent in the narrow valleys
// of contaminated fits), has still found it.
double boundedRun(const FitProblem& problem, Kappas& x, double bound, double tolerance,
                  int evaluations) {
    LocalRun run{&problem, problem.nodes->contamination > 0.0};
    nlopt_opt optimiser = nlopt_create(NLOPT_LD_LBFGS, static_cast<unsigned>(problem.q));
    if (optimiser == nullptr) return std::numeric_limits<double>::infinity();
    run.optimiser = optimiser;
    const double reach = run.warped ? std::atanh(bound) : bound;
    Kappas start = x;
    if (run.warped)
        for (double& kappa : start) kappa = std::atanh(kappa);
    nlopt_set_min_objective(optimiser, objectiveInKappas, &run);
    nlopt_set_lower_bounds1(optimiser, -reach);
    nlopt_set_upper_bounds1(optimiser, reach);
    nlopt_set_ftol_rel(optimiser, tolerance);
    nlopt_set_xtol_rel(optimiser, tolerance);
    nlopt_set_maxeval(optimiser, evaluations);
    double value = std::numeric_limits<double>::infinity();
    nlopt_optimize(optimiser, start.data(), &value);
    nlopt_destroy(optimiser);
    if (!std::isfinite(run.bestValue)) return std::numeric_limits<double>::infinity();
    x = run.best;
    return run.bestValue;
}

// The cube kept this far from its faces when the closed cube led to a zero on the circle inside
// the band: a specified zero near the circle (|mu| of the process within 1e-6 of 0 there) draws
// the fit's zero onto it, and the start rule then cannot tell the face from the inside.
constexpr double kInnerCube = 1.0 - 1e-6;

// With a contamination c every zero of mu on the circle makes Q infinite, and the minimum lies
// inside, at a distance of about sqrt(c / (2 dQ/dd)) from the circle (d the zero's distance):
// for the smallest fractions closer than the estimate's contamination share can be computed
// from its coefficients (the step-down recursion of mu in the fresh check needs every partial
// autocorrelation below 1 in extended precision, lost for zeros within some 1e-8; the search
// itself holds mu by them). The cube then stops this far inside its faces: Q on the face lies
// within dQ/dd x 1e-7, some 1e-10 of gamma(0), of the minimum beyond it, so that the fit tends
// to the uncontaminated one as c tends to 0.
constexpr double kContaminatedCube = 1.0 - 1e-7;

// One local run from x, bounded by the closed cube so that a minimum on the boundary (a zero
// of mu on the circle, where g vanishes) is reached rather than approached; run again within
// the inner cube when it ends with a zero on the circle inside the band, and refused (infinity)
// when it still does.
double localRun(FitProblem& problem, Kappas& x, double tolerance, int evaluations) {
    if (problem.q == 0) return valueOf(problem, x);
    const Kappas start = x;
    const double bound = problem.nodes->contamination > 0.0 ? kContaminatedCube : 1.0;
    for (double& kappa : x) kappa = std::clamp(kappa, -bound, bound);
    const double value = boundedRun(problem, x, bound, tolerance, evaluations);
    if (!zeroOnCircleInBand(problem, x)) return value;
    x = start;
    for (double& kappa : x) kappa = std::clamp(kappa, -kInnerCube, kInnerCube);
    const double inner = boundedRun(problem, x, kInnerCube, tolerance, evaluations);
    return zeroOnCircleInBand(problem, x) ? std::numeric_limits<double>::infinity() : inner;
}

constexpr int kMaxStarts = 12;

// Basin hopping for a contaminated fit of two zeros or more: its objective has many local
// minima within a few per cent of one another, and the starts reach only some (an AR(8) at
// rate 1 fitted as ARMA(4, 4) with c = 0.9 ends 0.8 per cent above a minimum that random
// starts find). Three rounds, each of eight points near the two lowest minima so far.
constexpr int kHopRounds = 3;
constexpr int kHopsPerRound = 8;
// The starts' minima, mu = 1 (addWhiteNoiseMu) and the hops'.
constexpr int kMaxCandidates = kMaxStarts + 1 + kHopRounds * kHopsPerRound;

struct Starts {
    std::array<Kappas, kMaxStarts> x{};
    int count = 0;
    void add(const Kappas& start) {
        if (count < kMaxStarts) x[static_cast<std::size_t>(count++)] = start;
    }
};

// The mu of the autocovariance estimate, when it is invertible.
bool autocovarianceStart(const FitProblem& problem, const WhittleNodes& nodes, Kappas& x) {
    RealVector rho{};
    whittleAutocorrelations(nodes, static_cast<std::int16_t>(problem.p + problem.q + 1), rho);
    RealVector alpha{};
    RealVector mu{};
    mu[0] = 1.0;
    double varEpsilon = 0.0;
    if (!estimateMisspecifiedModel(problem.p, problem.q, rho, varEpsilon, mu, alpha)) return false;
    return partialAutocorrelationsOf(problem.q, mu, x.data());
}

// mu with its q zeros at modulus 1 / radius spread evenly over the arguments (from, to]
// radians: pairs at the midpoints of q / 2 equal steps, and a real zero at -1 / radius for
// odd q, when to = pi.
Kappas spreadZeros(std::int16_t q, double from, double to, double radius) {
    RealVector mu{};
    mu[0] = 1.0;
    const int pairs = q / 2;
    const double step = (to - from) / (q % 2 == 1 ? pairs + 0.5 : pairs);
    double angle = from + step / 2;  // of the pair that begins at zero k
    for (int k = 0; k < q; ++k) {
        // Multiplies mu by (1 + b1 z + b2 z^2), or by (1 + radius z) for the last odd zero.
        const bool pair = k + 1 < q;
        const double b1 = pair ? -2.0 * radius * std::cos(angle) : radius;
        const double b2 = pair ? radius * radius : 0.0;
        for (int j = k + (pair ? 2 : 1); j >= 1; --j)
            mu[j] += b1 * mu[j - 1] + (j >= 2 ? b2 * mu[j - 2] : 0.0);
        if (pair) ++k;
        angle += step;
    }
    Kappas x{};
    partialAutocorrelationsOf(q, mu, x.data());
    return x;
}

// One zero of mu: the grid of 33 values of kappa(1) over [-1, 1] and the lowest three of its
// local minima, so that the one-dimensional search leaves no basin out.
void scannedStarts(const FitProblem& problem, Starts& starts) {
    constexpr int kPoints = 33;
    std::array<double, kPoints> value{};
    for (int i = 0; i < kPoints; ++i) {
        const Kappas x{-1.0 + 2.0 * i / (kPoints - 1)};
        value[static_cast<std::size_t>(i)] = valueOf(problem, x);
    }
    std::array<std::pair<double, int>, kPoints> minima{};
    int count = 0;
    for (int i = 0; i < kPoints; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool belowLeft = i == 0 || value[k] <= value[k - 1];
        const bool belowRight = i == kPoints - 1 || value[k] <= value[k + 1];
        if (belowLeft && belowRight) minima[static_cast<std::size_t>(count++)] = {value[k], i};
    }
    std::sort(minima.begin(), minima.begin() + count);
    for (int m = 0; m < std::min(count, 3); ++m)
        starts.add(Kappas{-1.0 + 2.0 * minima[static_cast<std::size_t>(m)].second / (kPoints - 1)});
}

// White noise; the autocovariance estimate; for one zero the scan of its whole range; for
// more, zeros of mu spread near the circle over the band that the sampled process leaves empty
// (pi / r to pi), where the boundary minima of over-rapid sampling put them, and over the
// whole circle, a single zero near +1, and fixed patterns spread over the cube.
void ownStarts(const FitProblem& problem, const WhittleNodes& nodes, Starts& starts) {
    Kappas x{};
    starts.add(x);
    if (autocovarianceStart(problem, nodes, x)) starts.add(x);
    if (problem.q == 1) {
        scannedStarts(problem, starts);
        return;
    }
    const double pi = std::numbers::pi;
    if (problem.rate > 1) starts.add(spreadZeros(problem.q, pi / problem.rate, pi, 0.95));
    starts.add(spreadZeros(problem.q, 0.0, pi, 0.95));
    starts.add(Kappas{-0.95});
    // Hand-made patterns: alternating signs at two sizes.
    for (const double size : {0.5, -0.5, 0.9}) {
        Kappas pattern{};
        for (int i = 0; i < problem.q; ++i)
            pattern[static_cast<std::size_t>(i)] = i % 2 == 0 ? size : -size;
        starts.add(pattern);
    }
}

// The best mu on the rule adapted to f for every order (i, j) below the one asked for, i in
// 0..p and j in 0..q: the minimum of (i - 1, j) is a point of (i, j) no worse than its own
// minimum (the profiled alpha of a larger order predicts at least as well), and that of
// (i, j - 1) extended by a zero partial autocorrelation is the same model; as starts they make
// the fitted Q never grow with either order.
struct Ladder {
    std::array<std::array<Kappas, kMaxWhittleOrder + 1>, kMaxWhittleOrder + 1> x{};
};

// Whether the ladder of the fit of order (p, q) fits the cell (i, j), j >= 1. A contaminated
// fit's ladder keeps to the band |i q - j p| <= max(p, q) around the line from (0, 0) to
// (p, q): each of its evaluations costs the contamination's share, each run of the higher
// cells some hundred of them, and the cells far from the line give the order asked for no
// starts of their own that the band's do not (over the benchmark grid the band halves the
// ladder's evaluations and moves no minimum by more than 1.4e-6).
bool onLadder(const FitProblem& target, int i, int j) {
    if (target.nodes->contamination == 0.0) return true;
    return std::abs(i * target.q - j * target.p) <= std::max(target.p, target.q);
}

// The starts of cell (i, j) from the cells below it on the ladder; (i, 0) needs no ladder.
void nestedStarts(const FitProblem& target, const Ladder& ladder, int i, int j, Starts& starts) {
    const auto at = [&](int a, int b) -> const Kappas& {
        return ladder.x[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
    };
    if (i > 0 && onLadder(target, i - 1, j)) starts.add(at(i - 1, j));
    if (j > 0 && (j == 1 || onLadder(target, i, j - 1)))
        starts.add(at(i, j - 1));  // its kappa(j) is 0
}

// The local minima of the starts on the rule adapted to f, lowest first.
struct Candidates {
    std::array<std::pair<double, Kappas>, kMaxCandidates> found{};
    int count = 0;
};

// The candidates lowest Q first, those of equal Q in the order they came.
void sortLowestFirst(Candidates& candidates) {
    std::stable_sort(candidates.found.begin(), candidates.found.begin() + candidates.count,
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The start's local minimum on the rule adapted to f: (Q, x), Q infinite or the largest
// double where the run found no usable point.
std::pair<double, Kappas> runFrom(FitProblem& problem, const Kappas& start, double tolerance,
                                  int evaluations) {
    Kappas x = start;
    const double value = localRun(problem, x, tolerance, evaluations);
    reportProgress(problem);
    return {value, x};
}

// The runs' usable minima, lowest first, runs of equal Q in the order of their starts.
Candidates candidatesOf(const std::array<std::pair<double, Kappas>, kMaxStarts>& runs, int count) {
    Candidates candidates;
    for (int k = 0; k < count; ++k) {
        const auto& run = runs[static_cast<std::size_t>(k)];
        if (std::isfinite(run.first) && run.first < std::numeric_limits<double>::max())
            candidates.found[static_cast<std::size_t>(candidates.count++)] = run;
    }
    sortLowestFirst(candidates);
    return candidates;
}

// work(k, problem) for k in 0..count-1, each once, shared among the workspace's threads (those
// beyond the caller's kept in its pool): the calling thread takes its share with the problem as
// given, every other thread with the problem on a profile room of its own and no progress hook
// (the hook is the caller's, and called on its thread only). Each k's result depends on k
// alone, so that the fit is the same on any number of threads. Where the system gives the pool
// fewer threads, the others take their share.
template <typename Work>
void shareRuns(const FitProblem& problem, WhittleWorkspace& rules, int count, Work work) {
    const int threads = std::clamp(rules.threads, 1, std::max(count, 1));
    if (threads == 1) {
        FitProblem own = problem;
        for (int k = 0; k < count; ++k) work(k, own);
        return;
    }
    if (rules.helpers.size() < static_cast<std::size_t>(threads - 1))
        rules.helpers.resize(static_cast<std::size_t>(threads - 1));
    std::atomic<int> next{0};
    const std::function<void(int)> worker = [&](int thread) {
        FitProblem own = problem;
        if (thread > 0) {
            own.profile = &rules.helpers[static_cast<std::size_t>(thread - 1)];
            own.progress = nullptr;
        }
        for (int k = next++; k < count; k = next++) work(k, own);
    };
    runOnPool(rules.pool, threads, worker);
}

// The starts of the order asked for (or hops), run on the workspace's threads; a contaminated
// fit's stop after `contaminatedEvaluations`.
Candidates runStarts(const FitProblem& problem, WhittleWorkspace& rules, const Starts& starts,
                     int contaminatedEvaluations) {
    const bool contaminated = problem.nodes->contamination > 0.0;
    const double tolerance = contaminated ? kContaminatedStartTolerance : kStartTolerance;
    const int evaluations = contaminated ? contaminatedEvaluations : kStartEvaluations;
    std::array<std::pair<double, Kappas>, kMaxStarts> runs{};
    shareRuns(problem, rules, starts.count, [&](int k, FitProblem& own) {
        runs[static_cast<std::size_t>(k)] =
            runFrom(own, starts.x[static_cast<std::size_t>(k)], tolerance, evaluations);
    });
    return candidatesOf(runs, starts.count);
}

// Uniform numbers in [0, 1) from a fixed seed (xorshift64): the hops are the same on every
// run and on any number of threads.
struct HopSteps {
    std::uint64_t state = 0;
    double next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) * 0x1p-53;
    }
};

// The minima of rounds of hops, lowest first: each hop moves every u = atanh(kappa) of one of
// the two lowest minima so far (of the starts' and the hops') by a uniform step of up to 0.15
// (even hops: the next basin) or 0.9 (odd hops: farther ones), and runs from there.
Candidates hopAround(const FitProblem& problem, WhittleWorkspace& rules, const Candidates& found) {
    Candidates all = found;
    Candidates hopped;
    HopSteps steps{0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(16 * problem.p + problem.q)};
    for (int round = 0; round < kHopRounds && all.count > 0; ++round) {
        Starts hops;
        for (int h = 0; h < kHopsPerRound; ++h) {
            Kappas x = all.found[static_cast<std::size_t>(h % std::min(all.count, 2))].second;
            const double reach = h % 2 == 0 ? 0.15 : 0.9;
            for (int i = 0; i < problem.q; ++i) {
                double& kappa = x[static_cast<std::size_t>(i)];
                const double u =
                    std::atanh(std::clamp(kappa, -kContaminatedCube, kContaminatedCube));
                kappa = std::tanh(u + reach * (2.0 * steps.next() - 1.0));
            }
            hops.add(x);
        }
        const Candidates reached = runStarts(problem, rules, hops, kHopEvaluations);
        for (int k = 0; k < reached.count; ++k) {
            const auto& minimum = reached.found[static_cast<std::size_t>(k)];
            all.found[static_cast<std::size_t>(all.count++)] = minimum;
            hopped.found[static_cast<std::size_t>(hopped.count++)] = minimum;
        }
        sortLowestFirst(all);
    }
    sortLowestFirst(hopped);
    return hopped;
}

// One antidiagonal i + j = d of the ladder: its cells with their starts (the minima of the
// antidiagonal before), and its runs as (cell, start) pairs, two at most a cell.
struct Antidiagonal {
    struct Cell {
        int i = 0;
        int j = 0;
        Starts starts;
        std::array<std::pair<double, Kappas>, kMaxStarts> runs{};
    };
    std::array<Cell, kMaxWhittleOrder + 1> cells{};
    int cellCount = 0;
    std::array<std::pair<int, int>, static_cast<std::size_t>(2) * (kMaxWhittleOrder + 1)> runs{};
    int runCount = 0;
};

void gatherAntidiagonal(const FitProblem& problem, const Ladder& ladder, int d,
                        Antidiagonal& diagonal) {
    diagonal.cellCount = 0;
    diagonal.runCount = 0;
    for (int j = 1; j <= problem.q; ++j) {
        const int i = d - j;
        if (i < 0 || i > problem.p || !onLadder(problem, i, j)) continue;
        Antidiagonal::Cell& cell = diagonal.cells[static_cast<std::size_t>(diagonal.cellCount)];
        cell.i = i;
        cell.j = j;
        cell.starts = Starts{};
        nestedStarts(problem, ladder, i, j, cell.starts);
        for (int k = 0; k < cell.starts.count; ++k)
            diagonal.runs[static_cast<std::size_t>(diagonal.runCount++)] = {diagonal.cellCount, k};
        ++diagonal.cellCount;
    }
}

// The ladder by its antidiagonals: a cell's starts are the minima of cells of the antidiagonal
// before, so that every run of one antidiagonal can run side by side. Each cell keeps its
// lowest minimum, the earlier start's on a tie.
void buildLadder(const FitProblem& problem, WhittleWorkspace& rules, Ladder& ladder) {
    Antidiagonal diagonal;
    for (int d = 1; d < problem.p + problem.q; ++d) {
        gatherAntidiagonal(problem, ladder, d, diagonal);
        shareRuns(problem, rules, diagonal.runCount, [&](int r, FitProblem& own) {
            const auto [c, k] = diagonal.runs[static_cast<std::size_t>(r)];
            Antidiagonal::Cell& cell = diagonal.cells[static_cast<std::size_t>(c)];
            own.p = static_cast<std::int16_t>(cell.i);
            own.q = static_cast<std::int16_t>(cell.j);
            cell.runs[static_cast<std::size_t>(k)] =
                runFrom(own, cell.starts.x[static_cast<std::size_t>(k)], kStartTolerance,
                        kLadderEvaluations);
        });
        for (int c = 0; c < diagonal.cellCount; ++c) {
            const Antidiagonal::Cell& cell = diagonal.cells[static_cast<std::size_t>(c)];
            const Candidates found = candidatesOf(cell.runs, cell.starts.count);
            if (found.count > 0)
                ladder.x[static_cast<std::size_t>(cell.i)][static_cast<std::size_t>(cell.j)] =
                    found.found[0].second;
        }
    }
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

// The fit reaches a minimum on the boundary (a partial autocorrelation of mu at +-1: zeros on
// the circle), and the root finder can place a root on or beyond the circle that the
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

struct Polished {
    Kappas x{};
    double value = std::numeric_limits<double>::infinity();  // Q on the last rule
    double ruleDifference = 1.0;         // |Q on the last rule - Q on the one before| / Q
    const WhittleNodes* rule = nullptr;  // until the next polish rebuilds it
    WhittleModel model;     // pulled strictly inside the circle, alpha profiled on the last rule
    double ruled = 0.0;     // Q of the model on the last rule
    bool deferred = false;  // left for later at the first rule rebuilt: a start rule's blind spot
};

// A candidate whose Q on the first rule rebuilt around it lies above its Q on the start rule
// by more than this (relative) lies in the start rule's blind spot (a pole and a zero nearly
// cancelling near the circle, whose peak falls between its nodes: 1.4 per cent for an AR(2) at
// rate 1 fitted as ARMA(8, 8)), and its polish, on a rule of thousands of nodes, may cost more
// than every other candidate's together; such candidates wait until the others are polished,
// which then bound them. The polished candidates' Q agree with the start rule's to 1e-6 or so.
constexpr double kBlindSpotDifference = 1e-3;

// Whether a candidate of Q `start` on the start rule and `rebuilt` on the first rule rebuilt
// around it lies in the start rule's blind spot.
bool inBlindSpot(double start, double rebuilt) {
    return start < rebuilt && rebuilt < std::numeric_limits<double>::max() &&
           (rebuilt - start) / rebuilt > kBlindSpotDifference;
}

// Whether the candidate, of Q `rebuilt` on the first rule rebuilt around it, is passed over:
// as too high (Q infinite) where that Q is not below `bound`, or deferred where `defer` is set
// and it lies in the start rule's blind spot (Q the rebuilt one).
bool passedOver(Polished& polished, double rebuilt, double bound, bool defer) {
    if (!(rebuilt < bound)) {
        polished.value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (!defer || !inBlindSpot(polished.value, rebuilt)) return false;
    polished.deferred = true;
    polished.value = rebuilt;
    return true;
}

// One polishing run on the rule of `problem` from the polished model, kept where it is lower.
void polishOnRule(FitProblem& problem, Polished& polished) {
    Kappas moved = polished.x;
    const int evaluations =
        problem.nodes->contamination > 0.0 ? kContaminatedPolishEvaluations : kPolishEvaluations;
    const double movedValue = localRun(problem, moved, kPolishTolerance, evaluations);
    reportProgress(problem);
    if (movedValue < polished.value) {
        polished.x = moved;
        polished.value = movedValue;
    }
}

// The bound on a candidate's Q on the first rule rebuilt around it, over the best kept: above
// it the candidate is passed over.
constexpr double kPolishedBound = 1.0 + 1e-6;

// Whether a polish run ahead of its turn is of no more use: cancelled, or its Q on its first
// rule rebuilt (`rebuilt`) above the bound of the best kept so far, which its turn (the best only
// falls) would pass over.
bool aheadNeedless(const FitProblem& problem, double rebuilt) {
    if (problem.ahead == nullptr) return false;
    return aheadCancelled(*problem.ahead) ||
           !(rebuilt < problem.sharedBest->load(std::memory_order_relaxed) * kPolishedBound);
}

// The polish's rule to rebuild next: neither the one it runs on nor the one of its start.
WhittleNodes& spareRule(PolishRoom& room, const WhittleNodes* running, const WhittleNodes* first) {
    for (WhittleNodes& rule : room.rules) {
        if (&rule != running && &rule != first) return rule;
    }
    return room.rules[0];  // not reached: there are three
}

// Rebuilds the rule around the integrand of the model x and polishes from it, until the rule
// rebuilt around the polished model gives it the same Q (infinity at once where Q on the first
// rule rebuilt is not below `bound`; deferred there, when `defer` is set, for a blind spot): a
// rule adapted to f alone cannot resolve the sharp features of high-order fits, whose roots
// crowd the circle and the band's edge, and the features move while the model is polished.
// Q of a model is taken only from a rule built around it: a run may take the model far, to
// where the rule it ran on is blind (an AR(25) with poles at 0.9999 fitted as ARMA(2, 2) at
// rate 1 moved its zeros from near -1 to near +-1 and had Q = 0.011 on that rule, 1.34 in fact,
// and back again on the next). So where the rules do not come to agree, or the next rule cannot
// be built, the polish ends at the last model that had a rule built around it. A polish that
// ended above its start on the rules built around each also gives its start, in `first` (Q
// infinite otherwise), and the fresh checks decide: the same AR(25) as ARMA(3, 8) ended at 0.136
// from the mu = 1 of its AR(3) fit, 0.0149, its last run gone where its rule was blind; but as
// ARMA(3, 2) a start that the rule built around it put at 0.0080 was 0.0133 in fact, and its
// polish ended at 0.0087, true. A model no rule resolves in the node room has a root on the
// circle where the sampled process has power: Q is infinite there, and a candidate whose first
// rule cannot be built is refused.
Polished polishOnAdaptedRules(const FitProblem& start, const WhittleProcess& process,
                              PolishRoom& room, const Kappas& x, double bound, bool defer,
                              Polished& first) {
    FitProblem problem = start;
    Polished polished;
    polished.x = x;
    polished.value = valueOf(problem, x);
    polished.rule = problem.nodes;
    first = Polished{};  // the start on the rule built around it, a rule the rebuilds spare
    Polished held;  // the last model on the rule built around it, which the runs leave as it is
    for (int round = 0; round < kRuleRebuilds; ++round) {
        if (round > 0 && aheadNeedless(problem, first.value)) break;
        WhittleNodes& spare = spareRule(room, problem.nodes, first.rule);
        if (!buildWhittleNodes(process, modelOf(problem, polished.x), room.quadrature, spare)) {
            if (round == 0) polished.value = std::numeric_limits<double>::infinity();
            break;
        }
        problem.nodes = &spare;
        polished.rule = &spare;
        const double rebuilt = valueOf(problem, polished.x);
        if (round == 0 && problem.ahead != nullptr) publishEarly(*problem.ahead, rebuilt);
        if (round == 0 && passedOver(polished, rebuilt, bound, defer)) return polished;
        polished.ruleDifference = std::fabs(rebuilt - polished.value) / rebuilt;
        polished.value = rebuilt;
        held = polished;
        if (round == 0) first = polished;
        if (round > 0 && polished.ruleDifference <= kRuleAgreement) break;
        polishOnRule(problem, polished);
    }
    if (!std::isfinite(held.value)) return polished;
    if (!(first.value < held.value)) first.value = std::numeric_limits<double>::infinity();
    return held;
}

// The polished model pulled strictly inside the circle, with alpha profiled again for the mu
// pulled in, and its Q on the polished rule.
double pulledInside(const FitProblem& start, const Polished& polished, WhittleModel& model) {
    FitProblem problem = start;
    problem.nodes = polished.rule;
    const WhittleModel found = modelOf(problem, polished.x);
    model = found;
    pullInsideUnitCircle(found.mu, problem.q, false, model.mu);
    profiledWhittleObjective(*problem.nodes, nullptr, model, nullptr, *problem.profile);
    const RealVector alpha = model.alpha;
    pullInsideUnitCircle(alpha, problem.p, true, model.alpha);
    return whittleObjective(*problem.nodes, model, nullptr, nullptr);
}

// A polished candidate as the estimate, with its Q by a fresh adaptive integration as its
// varEpsilon: the profiled alpha, being the exact minimum on the rule, can find a rule's blind
// spot where mu peaks sharply (a pole and a zero nearly cancelling near the circle), and such
// a model's Q on every rule built around it is too low.
void checkedEstimate(const WhittleProcess& process, const Polished& polished,
                     WhittleQuadrature& quadrature, WhittleEstimate& estimate) {
    estimate.model = polished.model;
    const auto fresh =
        static_cast<double>(adaptiveWhittleObjective(process, estimate.model, quadrature));
    estimate.varEpsilon = fresh;
    estimate.quadratureDifference = std::fabs(fresh - polished.ruled) / fresh;
    estimate.zeroOnUnitCircle = zeroOnUnitCircle(estimate.model);
    estimate.status = WhittleStatus::Fitted;
}

// The hops' minima that the polish may take up, the lowest: in the start rule's blind spots
// the hops find many minima too low, each of which costs a rebuilt rule to pass over.
constexpr int kMaxHopsPolished = 6;

// The candidates polished, lowest on their own rules first. A candidate whose Q on the start
// rule is already above the best polished Q is not polished: the start rule's error lowers Q
// only where a sharp model's peaks fall between its nodes, by far more than 1e-8. Nor is one
// whose Q on the first rule rebuilt around it lies more than 1e-6 above that best: such
// candidates (a pole and a zero nearly cancelling near the circle, in the start rule's blind
// spot), which the hops of contaminated fits find in numbers, would each cost a whole polish.
struct PolishedCandidates {
    static constexpr std::size_t kMost = std::size_t{2} * kMaxCandidates;  // ends and starts
    std::array<Polished, kMost> found{};
    std::array<int, kMost> order{};  // indices into found, lowest Q first
    int count = 0;
};

// One candidate's polish as it was run: on the calling thread in turn, or by a thread that
// polished it ahead of its turn (with a bound no lower than that of its turn), and its start.
struct PolishOutcome {
    AheadSlot slot;  // early: the candidate's Q on the first rule rebuilt around it
    Polished candidate;
    Polished start;
};

// One candidate of a set: its Q on the start rule (or, deferred, on the first rule rebuilt
// around it), its x, and where its polish is run.
struct PolishEntry {
    double value = 0.0;
    Kappas x{};
    PolishOutcome* outcome = nullptr;
};

// A set of candidates polished in turn, lowest first, while their value is below the best kept
// times `limit`; those in a blind spot of the start rule deferred where `defer` is set.
struct PolishSet {
    std::array<PolishEntry, kMaxCandidates> entries{};
    int count = 0;
    double limit = 1.0;
    bool defer = false;
};

// The starts' candidates, then the hops' lowest kMaxHopsPolished, then those deferred; each
// candidate's outcome, and those of the deferred whose polish was not gone on with ahead.
struct PolishPlan {
    std::array<PolishSet, 3> sets{};
    std::array<PolishOutcome, kMaxCandidates> found{};
    std::array<PolishOutcome, kMaxCandidates> late{};
    std::atomic<bool> lateReady{false};        // the deferred set is written
    std::array<std::atomic<bool>, 3> ended{};  // the set's limit passed in turn
};

// The polish under way: what it kept and the best Q among them, the plan, and the best as the
// threads that polish ahead see it.
struct Polishing {
    const FitProblem* problem = nullptr;
    const WhittleProcess* process = nullptr;
    WhittleWorkspace* rules = nullptr;
    PolishedCandidates polished;
    double best = std::numeric_limits<double>::infinity();
    std::atomic<double> sharedBest{std::numeric_limits<double>::infinity()};
    PolishPlan plan;
    // Where the turn stands (the set and its candidate next, whether the deferred are open),
    // and when it hands what is left to the threads that polish ahead, if it is to.
    int turnSet = 0;
    int turnNext = 0;
    bool lateOpen = false;
    std::optional<std::chrono::steady_clock::time_point> handOff;
};

// The polish of one candidate in a room, and while its rules stand what the keep needs of it:
// the polished model and its start, each pulled inside with its Q on its rule.
void polishCandidate(const FitProblem& problem, const WhittleProcess& process, PolishRoom& room,
                     const Kappas& x, bool defer, double bound, PolishOutcome& outcome) {
    outcome.candidate =
        polishOnAdaptedRules(problem, process, room, x, bound, defer, outcome.start);
    Polished& candidate = outcome.candidate;
    if (!candidate.deferred && std::isfinite(candidate.value) &&
        !(problem.ahead != nullptr && aheadCancelled(*problem.ahead))) {
        candidate.ruled = pulledInside(problem, candidate, candidate.model);
        if (std::isfinite(outcome.start.value))
            outcome.start.ruled = pulledInside(problem, outcome.start, outcome.start.model);
    }
    candidate.rule = nullptr;  // the room's, and rebuilt by its next polish
    outcome.start.rule = nullptr;
}

void keepOne(Polishing& polishing, const Polished& candidate) {
    PolishedCandidates& kept = polishing.polished;
    kept.order[static_cast<std::size_t>(kept.count)] = kept.count;
    kept.found[static_cast<std::size_t>(kept.count++)] = candidate;
}

// A polished candidate, and its start where the polish ended above it. The start is left out
// of the best that bounds the candidates after it: its rule may be blind to it as it was to
// the rest of the polish, and a lower bound would pass over candidates that descend below it.
void keepPolished(Polishing& polishing, const PolishOutcome& outcome) {
    if (!std::isfinite(outcome.candidate.value)) return;
    keepOne(polishing, outcome.candidate);
    polishing.best = std::min(polishing.best, outcome.candidate.value);
    polishing.sharedBest.store(polishing.best, std::memory_order_relaxed);
    if (std::isfinite(outcome.start.value)) keepOne(polishing, outcome.start);
}

// A candidate deferred in its turn, with its Q on the first rule rebuilt around it; its polish
// goes on where a thread ahead has gone on with it.
void deferEntry(Polishing& polishing, const PolishEntry& entry, double rebuilt, bool goneOn) {
    PolishSet& late = polishing.plan.sets[2];
    const auto k = static_cast<std::size_t>(late.count++);
    late.entries[k] = {rebuilt, entry.x, goneOn ? entry.outcome : &polishing.plan.late[k]};
}

// One candidate in its turn: polished here, or taken from the thread that polished it ahead, as
// soon as its Q on the first rule rebuilt shows it passed over by the bound of its turn or
// deferred (a thread ahead goes on with a candidate in the blind spot, for its later turn), or
// else when it is done. That bound is no higher than the one it ran under (the best only falls),
// so the outcome is the one its turn would have had.
void takeInTurn(Polishing& polishing, const PolishSet& set, const PolishEntry& entry) {
    const double bound = polishing.best * kPolishedBound;
    PolishOutcome& outcome = *entry.outcome;
    if (claimAhead(outcome.slot)) {
        polishCandidate(*polishing.problem, *polishing.process, polishing.rules->polish, entry.x,
                        set.defer, bound, outcome);
        if (outcome.candidate.deferred) {
            deferEntry(polishing, entry, outcome.candidate.value, false);
        } else {
            keepPolished(polishing, outcome);
        }
        return;
    }
    const AheadState state = awaitEarly(outcome.slot);
    const double rebuilt = outcome.slot.early;
    if (!(rebuilt < bound)) {
        cancelAhead(outcome.slot);
        return;
    }
    if (set.defer && inBlindSpot(valueOf(*polishing.problem, entry.x), rebuilt)) {
        deferEntry(polishing, entry, rebuilt, true);
        return;
    }
    if (state != AheadState::Done) awaitDone(outcome.slot);
    reportProgress(*polishing.problem);
    keepPolished(polishing, outcome);
}

bool handingOff(const Polishing& polishing) {
    return polishing.handOff && std::chrono::steady_clock::now() >= *polishing.handOff;
}

// A set's candidates in turn on the calling thread, from the turn's next, until the first over
// its limit; false where the turn stops there to hand over.
bool polishInTurn(Polishing& polishing, int s) {
    const PolishSet& set = polishing.plan.sets[static_cast<std::size_t>(s)];
    for (int& k = polishing.turnNext; k < set.count; ++k) {
        if (handingOff(polishing)) return false;
        const PolishEntry& entry = set.entries[static_cast<std::size_t>(k)];
        if (!(entry.value < polishing.best * set.limit)) break;
        takeInTurn(polishing, set, entry);
    }
    polishing.turnNext = 0;
    polishing.plan.ended[static_cast<std::size_t>(s)].store(true);
    return true;
}

// A thread beyond the caller's: the candidates of sets `first`..`last` not yet claimed, lowest
// value first across the sets (the turn reaches a low candidate of a later set whatever the
// earlier ones give), each under the best kept so far while its set's turn goes on. In a set
// that defers, the polish of a candidate in the blind spot goes on, for its later turn among
// the deferred.
void polishAhead(Polishing& polishing, int first, int last, FitProblem& own, PolishRoom& room) {
    PolishPlan& plan = polishing.plan;
    std::array<std::pair<int, int>, kMaxCandidates> order{};  // (set, k)
    std::size_t count = 0;
    for (int s = first; s <= last; ++s)
        for (int k = 0; k < plan.sets[static_cast<std::size_t>(s)].count; ++k)
            order[count++] = {s, k};
    const auto entryOf = [&](const std::pair<int, int>& at) -> const PolishEntry& {
        return plan.sets[static_cast<std::size_t>(at.first)]
            .entries[static_cast<std::size_t>(at.second)];
    };
    std::stable_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
        [&](const auto& a, const auto& b) { return entryOf(a).value < entryOf(b).value; });
    for (std::size_t i = 0; i < count; ++i) {
        const PolishSet& set = plan.sets[static_cast<std::size_t>(order[i].first)];
        const PolishEntry& entry = entryOf(order[i]);
        const double best = polishing.sharedBest.load(std::memory_order_relaxed);
        if (plan.ended[static_cast<std::size_t>(order[i].first)].load() ||
            !(entry.value < best * set.limit))
            continue;
        PolishOutcome& outcome = *entry.outcome;
        if (!claimAhead(outcome.slot)) continue;
        if (!aheadCancelled(outcome.slot)) {
            own.ahead = &outcome.slot;
            polishCandidate(own, *polishing.process, room, entry.x, false, best * kPolishedBound,
                            outcome);
        }
        finishAhead(outcome.slot);
    }
}

// The deferred in the order of their turn, and the runs ahead of no more use (all but those of
// the deferred gone on with) cancelled.
void openDeferred(Polishing& polishing) {
    PolishPlan& plan = polishing.plan;
    PolishSet& late = plan.sets[2];
    std::stable_sort(late.entries.begin(), late.entries.begin() + late.count,
                     [](const PolishEntry& a, const PolishEntry& b) { return a.value < b.value; });
    std::array<bool, kMaxCandidates> goneOn{};
    for (int k = 0; k < late.count; ++k) {
        const PolishOutcome* outcome = late.entries[static_cast<std::size_t>(k)].outcome;
        if (outcome >= plan.found.data() && outcome < plan.found.data() + kMaxCandidates)
            goneOn[static_cast<std::size_t>(outcome - plan.found.data())] = true;
    }
    for (std::size_t k = 0; k < kMaxCandidates; ++k)
        if (!goneOn[k]) cancelAhead(plan.found[k].slot);
    plan.lateReady.store(true);
    plan.lateReady.notify_all();
}

// The caller's turn through every set from where it stands, and at the end every run ahead
// cancelled; false where it stops to hand over.
bool polishEveryTurn(Polishing& polishing) {
    for (; polishing.turnSet < 2; ++polishing.turnSet)
        if (!polishInTurn(polishing, polishing.turnSet)) return false;
    if (!polishing.lateOpen) {
        openDeferred(polishing);
        polishing.lateOpen = true;
    }
    if (!polishInTurn(polishing, 2)) return false;
    PolishPlan& plan = polishing.plan;
    for (std::size_t k = 0; k < kMaxCandidates; ++k) {
        cancelAhead(plan.found[k].slot);
        cancelAhead(plan.late[k].slot);
    }
    return true;
}

// A thread beyond the caller's through every set, the deferred once the caller has written them.
void polishEveryAhead(Polishing& polishing, int thread) {
    WhittleWorkspace& rules = *polishing.rules;
    FitProblem own = *polishing.problem;
    own.profile = &rules.helpers[static_cast<std::size_t>(thread - 1)];
    own.progress = nullptr;
    own.sharedBest = &polishing.sharedBest;
    PolishRoom& room = *rules.polishers[static_cast<std::size_t>(thread - 1)];
    polishAhead(polishing, 0, 1, own, room);
    polishing.plan.lateReady.wait(false);
    polishAhead(polishing, 2, 2, own, room);
}

// The threads that polish ahead of the turn: each costs a polish room (three rules and a
// quadrature with the node values it keeps, up to some 5 MiB for the sharpest processes), and
// a fit seldom has more chains of rebuilt rules worth starting early.
constexpr int kMostPolishingThreads = 5;

// A polish that ends within this (most fits of the benchmark grid but the sharp AR(25)'s)
// runs on the caller's thread alone: the threads that would polish ahead cost more to start,
// and in the host's other work, than they save such a polish.
constexpr std::chrono::milliseconds kHandOffAfter{5};

// The sets polished in turn, on the workspace's threads where it has several and the polish
// lasts: those beyond the caller's polish the candidates after its turn.
void polishEverySet(Polishing& polishing) {
    WhittleWorkspace& rules = *polishing.rules;
    const int count = polishing.plan.sets[0].count + polishing.plan.sets[1].count;
    const int threads =
        std::clamp(std::min(rules.threads, kMostPolishingThreads), 1, std::max(count, 1));
    if (threads > 1) polishing.handOff = std::chrono::steady_clock::now() + kHandOffAfter;
    if (polishEveryTurn(polishing)) return;
    polishing.handOff.reset();
    if (rules.helpers.size() < static_cast<std::size_t>(threads - 1))
        rules.helpers.resize(static_cast<std::size_t>(threads - 1));
    while (rules.polishers.size() < static_cast<std::size_t>(threads - 1))
        rules.polishers.push_back(std::make_unique<PolishRoom>());
    const std::function<void(int)> work = [&](int thread) {
        if (thread == 0) {
            polishEveryTurn(polishing);
        } else {
            polishEveryAhead(polishing, thread);
        }
    };
    runOnPool(rules.pool, threads, work);
}

// A set of the first `most` candidates, each with its own outcome from `outcomes`.
void planSet(const Candidates& candidates, int most, PolishOutcome* outcomes, PolishSet& set) {
    set.count = std::min(candidates.count, most);
    for (int k = 0; k < set.count; ++k) {
        const auto& [value, x] = candidates.found[static_cast<std::size_t>(k)];
        set.entries[static_cast<std::size_t>(k)] = {value, x, outcomes + k};
    }
}

// The starts' candidates come first, then the hops' (their lowest kMaxHopsPolished), each set
// lowest on the start rule first: so the hops can only add to what the starts found. Those in
// a blind spot of the start rule come last, lowest on their first rebuilt rule first.
PolishedCandidates polishCandidates(const FitProblem& problem, const WhittleProcess& process,
                                    WhittleWorkspace& rules, const Candidates& candidates,
                                    const Candidates& hopped) {
    const auto polishing = std::make_unique<Polishing>();
    polishing->problem = &problem;
    polishing->process = &process;
    polishing->rules = &rules;
    PolishPlan& plan = polishing->plan;
    constexpr double kStartRuleLimit = 1.0 - 1e-8;
    planSet(candidates, candidates.count, plan.found.data(), plan.sets[0]);
    planSet(hopped, kMaxHopsPolished, plan.found.data() + candidates.count, plan.sets[1]);
    plan.sets[0].limit = plan.sets[1].limit = kStartRuleLimit;
    plan.sets[0].defer = plan.sets[1].defer = true;
    plan.sets[2].limit = kPolishedBound;
    polishEverySet(*polishing);
    PolishedCandidates& polished = polishing->polished;
    const auto valueAt = [&](int i) { return polished.found[static_cast<std::size_t>(i)].value; };
    std::sort(polished.order.begin(), polished.order.begin() + polished.count,
              [&](int a, int b) { return valueAt(a) < valueAt(b); });
    return polished;
}

// The best polished candidate by Q afresh: the lowest first, then the next ones only while
// their polished Q is below the best fresh Q (a polished Q too low is a rule's blind spot).
WhittleEstimate bestEstimate(const FitProblem& problem, const WhittleProcess& process,
                             WhittleWorkspace& rules, const Candidates& candidates,
                             const Candidates& hopped) {
    WhittleEstimate best;
    best.varEpsilon = std::numeric_limits<double>::infinity();
    const PolishedCandidates polished =
        polishCandidates(problem, process, rules, candidates, hopped);
    for (int k = 0; k < polished.count; ++k) {
        const Polished& candidate =
            polished.found[static_cast<std::size_t>(polished.order[static_cast<std::size_t>(k)])];
        if (!(candidate.value < best.varEpsilon * (1.0 - 1e-8))) break;
        WhittleEstimate estimate;
        checkedEstimate(process, candidate, rules.polish.quadrature, estimate);
        if (estimate.varEpsilon < best.varEpsilon) best = estimate;
    }
    return best;
}

// mu = 1 itself among the candidates, whose profiled alpha is the fit of order (p, 0): every
// local run on the start rule may leave it for the rule's blind spots, where the rules rebuilt
// around their minima find Q far higher (an AR(25) with poles at 0.9999, fitted as ARMA(8, 8) at
// rate 1: four candidates at 0.0049 on the start rule, 0.0168 to 0.495 on their own, above the
// 0.0097 of its AR(8)). Elsewhere its Q on the start rule lies above the polished minima and
// it is passed over at no cost; so the fit is never worse than that of order (p, 0).
void addWhiteNoiseMu(const FitProblem& problem, Candidates& found) {
    const double white = valueOf(problem, Kappas{});
    if (!(white < std::numeric_limits<double>::max())) return;
    found.found[static_cast<std::size_t>(found.count++)] = {white, Kappas{}};
    sortLowestFirst(found);
}

// The search for the minimum of Q at one contamination fraction (0 for none).
WhittleEstimate searchedEstimate(const ArmaModel& specified, std::int16_t rate,
                                 double contamination, std::int16_t p, std::int16_t q,
                                 WhittleWorkspace& rules) {
    WhittleEstimate estimate;
    WhittleProcess process;
    describeWhittleProcess(specified, rate, contamination, process);
    WhittleModel flat;
    flat.alpha[0] = 1.0;
    flat.mu[0] = 1.0;
    if (!buildWhittleNodes(process, flat, rules.polish.quadrature, rules.start)) {
        estimate.status = WhittleStatus::NodesExhausted;
        return estimate;
    }
    FitProblem problem{&rules.start, p, q, rate, &rules.profile, &rules.progress};
    Starts starts;
    if (q > 0) {
        Ladder ladder;
        buildLadder(problem, rules, ladder);
        nestedStarts(problem, ladder, p, q, starts);
        ownStarts(problem, rules.start, starts);
    } else {
        starts.add(Kappas{});
    }
    Candidates found = runStarts(problem, rules, starts, kContaminatedStartEvaluations);
    if (q > 0) addWhiteNoiseMu(problem, found);
    const Candidates hopped =
        contamination > 0.0 && q >= 2 ? hopAround(problem, rules, found) : Candidates{};
    return bestEstimate(problem, process, rules, found, hopped);
}

// A contamination that adds no more than this (a fraction of gamma(0)) to Q at the
// uncontaminated minimum leaves that minimum the answer: no model has a contaminated Q below
// the uncontaminated minimum, so the answer lies within this of the contaminated minimum, and
// it tends to the uncontaminated fit as the fraction tends to 0.
constexpr double kNegligibleShare = 1e-9;
// Above this fraction the contaminated minimum lies well inside the cube, where the
// contaminated search alone finds it; below it the uncontaminated fit with its share is both
// the answer for the smallest fractions and a bound on the search's.
constexpr double kUncontaminatedStart = 1e-6;

}  // namespace

WhittleEstimate fitWhittleModel(const ArmaModel& specified, std::int16_t rate, double contamination,
                                std::int16_t p, std::int16_t q, WhittleWorkspace& rules) {
    if (!(contamination > 0.0) || contamination > kUncontaminatedStart)
        return searchedEstimate(specified, rate, contamination, p, q, rules);
    WhittleEstimate clean = searchedEstimate(specified, rate, 0.0, p, q, rules);
    if (clean.status == WhittleStatus::Fitted) {
        const double share = contaminationShare(clean.model, contamination);
        clean.varEpsilon += share;
        if (share <= kNegligibleShare) return clean;
    }
    // The contaminated search, unless it fails or finds no lower Q than the uncontaminated
    // minimum with its share.
    const WhittleEstimate searched = searchedEstimate(specified, rate, contamination, p, q, rules);
    const bool cleanBetter =
        clean.status == WhittleStatus::Fitted &&
        !(searched.status == WhittleStatus::Fitted && searched.varEpsilon <= clean.varEpsilon);
    return cleanBetter ? clean : searched;
}

WhittleEstimate fitWhittleModel(const ArmaModel& specified, std::int16_t rate, double contamination,
                                std::int16_t p, std::int16_t q) {
    const auto workspace = std::make_unique<WhittleWorkspace>();
    return fitWhittleModel(specified, rate, contamination, p, q, *workspace);
}

}  // namespace kaldervine
