#include "numerics/fit/whittle_polish.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "numerics/fit/ahead_slot.h"
#include "numerics/fit/estimate_validity.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine::whittle {
namespace {

// The polishing runs stop at 1e-15, on rules adapted to the best model's integrand; the
// accuracy of Q asked for is 1e-6, that of coefficients of a well-posed fit 1e-4.
constexpr double kPolishTolerance = 1e-15;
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
// The same for a contaminated fit, whose hops find minima in numbers that the first rules
// rebuilt around them put some tenths of a per cent above the start rule: deferred at 1e-3,
// those of the sharp AR(25) of the benchmarks at rate 1 fitted as ARMA(8, 8) with c = 0.9 waited
// while a higher candidate took a whole chain of rules, and the fit ended 1.4 % above their
// minimum (0.95412 against 0.94128). At 3e-3 to 0.1 both benchmark grids have the same minima
// (that fit the lower, no other moving by 1e-6).
constexpr double kContaminatedBlindSpotDifference = 1e-2;

// Whether a candidate of `problem` of Q `start` on the start rule and `rebuilt` on the first rule
// rebuilt around it lies in the start rule's blind spot.
bool inBlindSpot(const FitProblem& problem, double start, double rebuilt) {
    const double difference = problem.nodes->contamination > 0.0 ? kContaminatedBlindSpotDifference
                                                                 : kBlindSpotDifference;
    return start < rebuilt && rebuilt < std::numeric_limits<double>::max() &&
           (rebuilt - start) / rebuilt > difference;
}

// Whether the candidate, of Q `rebuilt` on the first rule rebuilt around it, is passed over:
// as too high (Q infinite) where that Q is not below `bound`, or deferred where `defer` is set
// and it lies in the start rule's blind spot (Q the rebuilt one).
bool passedOver(const FitProblem& problem, Polished& polished, double rebuilt, double bound,
                bool defer) {
    if (!(rebuilt < bound)) {
        polished.value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (!defer || !inBlindSpot(problem, polished.value, rebuilt)) return false;
    polished.deferred = true;
    polished.value = rebuilt;
    return true;
}

// A polishing run that ends with a zero on the circle inside the band, where Q is infinite in
// fact, has gone to where its rule is blind: the rule built around its start cannot see a zero
// approach the circle far from the zeros it was built for. Tried again with each u =
// atanh(kappa) within this of its start (1 - |kappa| shrinks by at most e^-10), it settles in
// the basins near the face that it passed over: the AR(25) of the benchmarks at rate 1 fitted
// as ARMA(4, 4) ends at 0.00584 in place of its start, 0.0104 (the fit was 0.00895 from another
// candidate), and as ARMA(3, 8) at 0.00548 against 0.0149.
constexpr double kNearFaceSpan = 5.0;

// One polishing run on the rule of `problem` from the polished model, kept where it is lower.
void polishOnRule(FitProblem& problem, Polished& polished) {
    Kappas moved = polished.x;
    const int evaluations =
        problem.nodes->contamination > 0.0 ? kContaminatedPolishEvaluations : kPolishEvaluations;
    double movedValue = localRun(problem, moved, kPolishTolerance, evaluations);
    if (!(movedValue < std::numeric_limits<double>::infinity())) {
        moved = polished.x;
        movedValue = spannedRun(problem, moved, kPolishTolerance, evaluations, kNearFaceSpan);
    }
    reportProgress(problem);
    if (movedValue < polished.value) {
        polished.x = moved;
        polished.value = movedValue;
    }
}

// The bound on a candidate's Q on the first rule rebuilt around it, over the best kept: above
// it the candidate is passed over. Twice the rules' agreement (kRuleAgreement): within it a
// candidate may be the best. Over every order 0..8 x 0..8 of the benchmark's seven processes
// (17,920 fits) the candidates between this and 1e-6 above the best lowered two minima, by
// 4e-9 at most, and the sharp AR(25)'s none; their polish crept along the valleys of
// over-fitted models, an AR(2) of modulus 0.99 at rate 2 as ARMA(8, 7) with c = 0.3 and 0.9
// spending 0.2 to 0.28 s on two threads for the basin of the best (now some 32 ms).
constexpr double kPolishedBound = 1.0 + 2e-8;
// The same for a candidate in the start rule's blind spot, which waits until the others are
// polished: its own polish can fall far below its Q on its first rebuilt rule. The sharpest
// AR(25) at rate 1 fitted as ARMA(8, 8): its starts at 0.0049 on the start rule, 0.0192 and
// 0.0168 on the first rules rebuilt around them, were passed over by the others' 0.00975, and
// polished they reach 0.00523 (as ARMA(6, 3) 0.00546 against 0.00715, as ARMA(4, 4) 0.00570
// against 0.00584). At 1.2 times the best only the ARMA(6, 3) fell, to 0.00678.
constexpr double kDeferredBound = 2.0;

// The bound over the best kept for the deferred candidates of `problem`. Not for a contaminated
// one: its hops find candidates in the blind spot in numbers, and the looser bound cost the
// sharp grid's fits a third more time for one contaminated fit 0.3 % lower.
double deferredBound(const FitProblem& problem) {
    return problem.nodes->contamination > 0.0 ? kPolishedBound : kDeferredBound;
}

// The bound over the best kept for a candidate of Q `start` on the start rule and `rebuilt` on
// the first rule rebuilt around it.
double boundOver(const FitProblem& problem, double start, double rebuilt) {
    return inBlindSpot(problem, start, rebuilt) ? deferredBound(problem) : kPolishedBound;
}

// Whether a polish run ahead of its turn is of no more use: cancelled, or its Q on its first
// rule rebuilt (`rebuilt`) above `bound` times the best kept so far, which its turn (the best
// only falls) would pass over.
bool aheadNeedless(const FitProblem& problem, double rebuilt, double bound) {
    if (problem.ahead == nullptr) return false;
    return aheadCancelled(*problem.ahead) ||
           !(rebuilt < problem.sharedBest->load(std::memory_order_relaxed) * bound);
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
    double over = kPolishedBound;  // of the bound that applies to it, once its first rule is built
    for (int round = 0; round < kRuleRebuilds; ++round) {
        if (round > 0 && aheadNeedless(problem, first.value, over)) break;
        WhittleNodes& spare = spareRule(room, problem.nodes, first.rule);
        if (!buildWhittleNodes(process, modelOf(problem, polished.x), room.quadrature, spare)) {
            if (round == 0) polished.value = std::numeric_limits<double>::infinity();
            break;
        }
        spare.compensated = true;  // Q on it is to hold for the candidate alone
        problem.nodes = &spare;
        polished.rule = &spare;
        const double rebuilt = valueOf(problem, polished.x);
        if (round == 0 && problem.ahead != nullptr) publishEarly(*problem.ahead, rebuilt);
        if (round == 0 && passedOver(problem, polished, rebuilt, bound, defer)) return polished;
        if (round == 0) over = boundOver(start, polished.value, rebuilt);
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
                     WhittleWorkspace& rules, WhittleEstimate& estimate) {
    const auto fresh = static_cast<double>(freshObjective(process, polished.model, rules));
    estimate = fittedEstimate(polished.model, fresh, polished.ruled);
}

// The hops' minima that the polish may take up, the lowest: in the start rule's blind spots
// the hops find many minima too low, each of which costs a rebuilt rule to pass over.
constexpr int kMaxHopsPolished = 6;
// The candidates one polish can take: the starts' minima with mu = 1, then the hops' lowest;
// those deferred are among them.
constexpr std::size_t kMostPolished = kMaxStarts + 1 + kMaxHopsPolished;

// The candidates polished, lowest on their own rules first. A candidate whose Q on the start
// rule is already above the best polished Q is not polished: the start rule's error lowers Q
// only where a sharp model's peaks fall between its nodes, by far more than 1e-8. Nor is one
// whose Q on the first rule rebuilt around it lies above that best by more than kPolishedBound
// allows: such candidates (a pole and a zero nearly cancelling near the circle, in the start rule's
// blind spot), which the hops of contaminated fits find in numbers, would each cost a whole polish.
struct PolishedCandidates {
    static constexpr std::size_t kMost = std::size_t{2} * kMostPolished;  // ends and starts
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
    std::array<PolishEntry, kMostPolished> entries{};
    int count = 0;
    double limit = 1.0;
    double bound = kPolishedBound;  // of a candidate's Q on its first rule rebuilt, over the best
    bool defer = false;
};

// The starts' candidates, then the hops' lowest kMaxHopsPolished, then those deferred; each
// candidate's outcome, and those of the deferred whose polish was not gone on with ahead.
struct PolishPlan {
    std::array<PolishSet, 3> sets{};
    std::array<PolishOutcome, kMostPolished> found{};
    std::array<PolishOutcome, kMostPolished> late{};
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

// The best that bounds the turn through set s. A contaminated fit's candidates deferred so far
// bound the turn through the starts' and the hops' sets as well, by their Q on the first rules
// rebuilt around them: that is Q of a model on a rule built around it, which their own polish
// can only lower. The sharp AR(25) of the benchmarks at rate 1 fitted as ARMA(8, 8) with c = 0.9
// deferred its three lowest starts (0.9424 on the start rule, 0.9705 on the first rebuilt) and
// then took a whole chain of six rules for a start at 0.9917 (0.9934 rebuilt) that ended at
// 0.9844, 250 ms, before the first of the deferred reached 0.94128. Over both benchmark grids no
// minimum moves by 1e-6. Not the deferred set's own turn, nor an uncontaminated fit's, whose
// deferred candidates are polished within twice the best (kDeferredBound): their polish can fall
// far below their first rebuilt Q, and another's can fall below that too.
double turnBest(const Polishing& polishing, int s) {
    if (s == 2 || !(polishing.problem->nodes->contamination > 0.0)) return polishing.best;
    const PolishSet& deferred = polishing.plan.sets[2];
    double best = polishing.best;
    for (int k = 0; k < deferred.count; ++k)
        best = std::min(best, deferred.entries[static_cast<std::size_t>(k)].value);
    return best;
}

// One candidate in its turn, bounded by `best` times its set's bound: polished here, or taken
// from the thread that polished it ahead, as soon as its Q on the first rule rebuilt shows it
// passed over by that bound or deferred (a thread ahead goes on with a candidate in the blind
// spot, for its later turn), or else when it is done. That bound is no higher than the one it
// ran under (the best kept only falls, and the turn's is no higher), so the outcome is the one
// its turn would have had.
void takeInTurn(Polishing& polishing, const PolishSet& set, const PolishEntry& entry, double best) {
    const double bound = best * set.bound;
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
    if (set.defer &&
        inBlindSpot(*polishing.problem, valueOf(*polishing.problem, entry.x), rebuilt)) {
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
        const double best = turnBest(polishing, s);
        if (!(entry.value < best * set.limit)) break;
        takeInTurn(polishing, set, entry, best);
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
    std::array<std::pair<int, int>, kMostPolished> order{};  // (set, k)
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
            polishCandidate(own, *polishing.process, room, entry.x, false, best * set.bound,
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
    std::array<bool, kMostPolished> goneOn{};
    for (int k = 0; k < late.count; ++k) {
        const PolishOutcome* outcome = late.entries[static_cast<std::size_t>(k)].outcome;
        if (outcome >= plan.found.data() && outcome < plan.found.data() + kMostPolished)
            goneOn[static_cast<std::size_t>(outcome - plan.found.data())] = true;
    }
    for (std::size_t k = 0; k < kMostPolished; ++k)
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
    for (std::size_t k = 0; k < kMostPolished; ++k) {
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
    planSet(candidates, kMaxStarts + 1, plan.found.data(), plan.sets[0]);
    planSet(hopped, kMaxHopsPolished, plan.found.data() + plan.sets[0].count, plan.sets[1]);
    plan.sets[0].limit = plan.sets[1].limit = kStartRuleLimit;
    plan.sets[0].defer = plan.sets[1].defer = true;
    plan.sets[2].limit = plan.sets[2].bound = deferredBound(problem);
    polishEverySet(*polishing);
    PolishedCandidates& polished = polishing->polished;
    const auto valueAt = [&](int i) { return polished.found[static_cast<std::size_t>(i)].value; };
    std::sort(polished.order.begin(), polished.order.begin() + polished.count,
              [&](int a, int b) { return valueAt(a) < valueAt(b); });
    return polished;
}

}  // namespace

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
        checkedEstimate(process, candidate, rules, estimate);
        if (estimate.varEpsilon < best.varEpsilon) best = estimate;
    }
    return best;
}

namespace {

// The fresh integrations' pieces on the workspace's threads: the check of a sharp fit integrates
// 200 pieces or more, with the compensated gains of its candidate at most of their nodes, some
// 10 to 20 ms on one thread.
void checkPiecesOnPool(void* context, int count, const std::function<void(int)>& body) {
    WhittleWorkspace& rules = *static_cast<WhittleWorkspace*>(context);
    shareOnPool(rules.pool, std::clamp(rules.threads, 1, count), count,
                [&](int k, int /*thread*/) { body(k); });
}

}  // namespace

WhittleEstimate fittedEstimate(const WhittleModel& model, double fresh, double reference) {
    WhittleEstimate estimate;
    estimate.model = model;
    estimate.varEpsilon = fresh;
    estimate.quadratureDifference = std::fabs(fresh - reference) / fresh;
    estimate.zeroOnUnitCircle = zeroOnUnitCircle(model);
    estimate.status = WhittleStatus::Fitted;
    return estimate;
}

// On one thread the integrations keep f's values with the rules' own.
long double freshObjective(const WhittleProcess& process, const WhittleModel& model,
                           WhittleWorkspace& rules) {
    const PieceSharing onPool{&rules, checkPiecesOnPool};
    return adaptiveWhittleObjective(process, model, rules.polish.quadrature,
                                    rules.threads > 1 ? &onPool : nullptr);
}

long double freshDensityIntegral(const WhittleProcess& process, WhittleWorkspace& rules) {
    const PieceSharing onPool{&rules, checkPiecesOnPool};
    return adaptiveDensityIntegral(process, rules.polish.quadrature,
                                   rules.threads > 1 ? &onPool : nullptr);
}

}  // namespace kaldervine::whittle
