// The likelihood fit: local runs (whittle_search.h) over mu's partial autocorrelations from
// several starts, the ladder of smaller orders and, contaminated, hops to neighbouring basins;
// the lowest minima then polished on rules rebuilt around them (whittle_polish.h).
#include "numerics/fit/whittle_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "numerics/fit/estimate_validity.h"
#include "numerics/fit/estimation.h"
#include "numerics/fit/sampled_process_model.h"
#include "numerics/fit/whittle_parametrisation.h"
#include "numerics/fit/whittle_polish.h"
#include "numerics/fit/whittle_search.h"

namespace kaldervine {
namespace {

using whittle::bestEstimate;
using whittle::Candidates;
using whittle::FitProblem;
using whittle::fittedEstimate;
using whittle::freshDensityIntegral;
using whittle::freshObjective;
using whittle::Kappas;
using whittle::kContaminatedCube;
using whittle::kHopRounds;
using whittle::kHopsPerRound;
using whittle::kMaxStarts;
using whittle::KnownMinima;
using whittle::localRun;
using whittle::reportProgress;
using whittle::sortLowestFirst;
using whittle::valueOf;

// The starts stop at a relative change of Q of 1e-10: they only rank the basins, on the rule
// adapted to f alone; the polishing runs (whittle_polish.cpp) stop at 1e-15.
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
constexpr int kStartEvaluations = 400;
constexpr int kLadderEvaluations = 100;
// A start already there is not added again: the cells below a ladder's cell often share their
// minimum (mu = 1, extended by zeros), as the white-noise start does, and each copy was a run of
// its own and, as a candidate, a rule built around it (the AR(25) of the benchmarks at rate 1
// fitted as ARMA(8, 8): three identical candidates, 8 to 11 ms each on one thread).
struct Starts {
    std::array<Kappas, kMaxStarts> x{};
    int count = 0;
    void add(const Kappas& start) {
        if (std::find(x.begin(), x.begin() + count, start) != x.begin() + count) return;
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
    if (rules.helpers.size() < static_cast<std::size_t>(threads - 1))
        rules.helpers.resize(static_cast<std::size_t>(threads - 1));
    std::vector<FitProblem> own(static_cast<std::size_t>(threads), problem);
    for (int thread = 1; thread < threads; ++thread) {
        own[static_cast<std::size_t>(thread)].profile =
            &rules.helpers[static_cast<std::size_t>(thread - 1)];
        own[static_cast<std::size_t>(thread)].progress = nullptr;
    }
    shareOnPool(rules.pool, threads, count,
                [&](int k, int thread) { work(k, own[static_cast<std::size_t>(thread)]); });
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

// u = atanh(kappa), kappa held within the contaminated cube.
double warpedKappa(double kappa) {
    return std::atanh(std::clamp(kappa, -kContaminatedCube, kContaminatedCube));
}

// A minimum found, in u, among those where the next rounds' hops stop.
void addKnown(const FitProblem& problem, const std::pair<double, Kappas>& minimum,
              KnownMinima& known) {
    const auto k = static_cast<std::size_t>(known.count++);
    for (int i = 0; i < problem.q; ++i) {
        const auto j = static_cast<std::size_t>(i);
        known.u[k][j] = warpedKappa(minimum.second[j]);
    }
    known.value[k] = minimum.first;
}

// The minima of rounds of hops, lowest first: each hop moves every u = atanh(kappa) of one of
// the two lowest minima so far (of the starts' and the hops') by a uniform step of up to 0.15
// (even hops: the next basin) or 0.9 (odd hops: farther ones), and runs from there.
Candidates hopAround(const FitProblem& problem, WhittleWorkspace& rules, const Candidates& found) {
    Candidates all = found;
    Candidates hopped;
    HopSteps steps{0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(16 * problem.p + problem.q)};
    KnownMinima known;
    for (int k = 0; k < found.count; ++k)
        addKnown(problem, found.found[static_cast<std::size_t>(k)], known);
    FitProblem hopping = problem;
    hopping.known = &known;
    for (int round = 0; round < kHopRounds && all.count > 0; ++round) {
        Starts hops;
        for (int h = 0; h < kHopsPerRound; ++h) {
            Kappas x = all.found[static_cast<std::size_t>(h % std::min(all.count, 2))].second;
            const double reach = h % 2 == 0 ? 0.15 : 0.9;
            for (int i = 0; i < problem.q; ++i) {
                double& kappa = x[static_cast<std::size_t>(i)];
                kappa = std::tanh(warpedKappa(kappa) + reach * (2.0 * steps.next() - 1.0));
            }
            hops.add(x);
        }
        const Candidates reached = runStarts(hopping, rules, hops, kHopEvaluations);
        for (int k = 0; k < reached.count; ++k) {
            const auto& minimum = reached.found[static_cast<std::size_t>(k)];
            all.found[static_cast<std::size_t>(all.count++)] = minimum;
            hopped.found[static_cast<std::size_t>(hopped.count++)] = minimum;
            addKnown(problem, minimum, known);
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

// The minima of the two orders below (p, q) from their own starts, as starts of (p, q): the
// ladder's cells take the minima of the cells below them alone, and a fit of (p - 1, q) or
// (p, q - 1) on its own, from its own starts as well, can reach a basin lower than the
// ladder's, which (p, q) then misses (the AR(8) with zeros of the benchmarks at rate 1 fitted
// as ARMA(1, 6) ended 1.2 % above its own fit as ARMA(0, 6)). Each is a model of (p, q) of the
// same Q, a start no worse than that order's own starts. Uncontaminated fits only: a
// contaminated fit hops to such basins, and its hops start from its lowest minima, which other
// starts reshuffle (own starts in the ladder's two cells, tried for every fit: over the grid of
// every order 32 contaminated fits rose, by up to 0.9 %, and 20 fell); and each of its starts
// costs some hundred evaluations of the contamination's share.
void neighbourStarts(const FitProblem& problem, WhittleWorkspace& rules, Starts& starts) {
    if (problem.nodes->contamination > 0.0) return;
    for (const auto& [i, j] :
         {std::pair{problem.p - 1, int{problem.q}}, std::pair{int{problem.p}, problem.q - 1}}) {
        if (i < 0 || j < 1) continue;
        FitProblem neighbour = problem;
        neighbour.p = static_cast<std::int16_t>(i);
        neighbour.q = static_cast<std::int16_t>(j);
        Starts own;
        ownStarts(neighbour, *problem.nodes, own);
        const Candidates found = runStarts(neighbour, rules, own, kContaminatedStartEvaluations);
        if (found.count > 0) starts.add(found.found[0].second);
    }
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

// The fresh Q of the sampled process's own model may differ from its innovation variance by
// the integration's error alone (some 1e-12 relative) where the model is that process; a model
// that is not (a factor taken wrongly) lies far above.
constexpr long double kOwnModelAgreement = 1e-9L;

// At rate 1 a process that the orders asked for hold is its own best model (no model has a
// lower Q: sampled_process_model.h), once the fresh integration finds its Q to be the process's
// innovation variance: the estimate, padded with zero coefficients. The search would end at the
// same Q, often on a model with poles and zeros that cancel, after polishing the others as well
// (an AR(2) fitted as ARMA(7, 8): 0.47 s on two threads). False where the orders do not hold it
// or the check disagrees.
bool ownModelEstimate(const WhittleProcess& process, std::int16_t p, std::int16_t q,
                      WhittleWorkspace& rules, WhittleEstimate& estimate) {
    if (process.rate != 1 || process.arOrder > p) return false;
    const long double densityMean =
        freshDensityIntegral(process, rules) / std::numbers::pi_v<long double>;
    SampledProcessModel own;
    if (!sampledProcessModel(process, densityMean, own) || own.model.maOrder > q) return false;
    WhittleModel& model = own.model;
    model.arOrder = p;
    model.maOrder = q;
    const long double fresh = freshObjective(process, model, rules);
    if (!(std::fabs(fresh - own.variance) <= kOwnModelAgreement * own.variance)) return false;
    estimate = fittedEstimate(model, static_cast<double>(fresh), static_cast<double>(own.variance));
    return true;
}

// The search for the minimum of Q at one contamination fraction (0 for none).
WhittleEstimate searchedEstimate(const ArmaModel& specified, std::int16_t rate,
                                 double contamination, std::int16_t p, std::int16_t q,
                                 WhittleWorkspace& rules) {
    WhittleEstimate estimate;
    WhittleProcess process;
    describeWhittleProcess(specified, rate, contamination, process);
    if (ownModelEstimate(process, p, q, rules, estimate)) return estimate;
    WhittleModel flat;
    flat.alpha[0] = 1.0;
    flat.mu[0] = 1.0;
    if (!buildWhittleNodes(process, flat, rules.polish.quadrature, rules.start)) {
        estimate.status = WhittleStatus::NodesExhausted;
        return estimate;
    }
    // A process whose own gain needs the compensated rule at its peaks draws the fit's poles and
    // zeros there, and a contaminated fit's starts and hops on its rule compare candidates in
    // long valleys whose Q lies within 1e-5 of each other: with the plain values, 16 of the sharp
    // AR(25)'s 192 contaminated fits ended more than 1e-6 above the best minimum known, by up to
    // 2.4 %, and 6 so with these, by up to 0.7 %. Its uncontaminated fits gained nothing (one
    // rose 3.8 %, one fell 0.15 %). No process of the ordinary grid is such a process.
    rules.start.compensated = process.keepsNodeValues && contamination > 0.0;
    FitProblem problem{&rules.start, p, q, rate, &rules.profile, &rules.progress};
    Starts starts;
    if (q > 0) {
        Ladder ladder;
        buildLadder(problem, rules, ladder);
        nestedStarts(problem, ladder, p, q, starts);
        ownStarts(problem, rules.start, starts);
        neighbourStarts(problem, rules, starts);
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
    // A process with a pole on the circle (which no dialog takes) has no spectrum to fit: its
    // rule's weights crowd at the pole, where any model with that pole has Q = 0.
    if (!operatorStationary(specified.alpha, specified.arOrder)) return WhittleEstimate{};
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
