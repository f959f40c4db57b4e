// The likelihood fit's search, shared by its starts and hops (whittle_fit.cpp) and its polish
// (whittle_polish.cpp): the problem (mu by its partial autocorrelations, alpha profiled out), one
// local run of NLopt's L-BFGS within the cube, and the candidates the runs find.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <utility>

#include "numerics/fit/ahead_slot.h"
#include "numerics/fit/whittle_fit.h"

namespace kaldervine::whittle {

using Kappas = std::array<double, kMaxWhittleOrder>;  // kappa of mu(1..q)

struct KnownMinima;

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
    const KnownMinima* known = nullptr;  // of a round of hops, the minima found before it
};

// The caller's progress hook, where the problem has one.
void reportProgress(const FitProblem& problem);
// The model of mu's partial autocorrelations x with its profiled alpha on the problem's rule,
// and its Q there.
WhittleModel modelOf(const FitProblem& problem, const Kappas& x);
double valueOf(const FitProblem& problem, const Kappas& x);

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
double localRun(FitProblem& problem, Kappas& x, double tolerance, int evaluations);
// The same with each coordinate's u = atanh(kappa) kept within `span` of its start (span > 0).
double spannedRun(FitProblem& problem, Kappas& x, double tolerance, int evaluations, double span);

constexpr int kMaxStarts = 12;

// Basin hopping for a contaminated fit of two zeros or more: its objective has many local
// minima within a few per cent of one another, and the starts reach only some (an AR(8) at
// rate 1 fitted as ARMA(4, 4) with c = 0.9 ends 0.8 per cent above a minimum that random
// starts find). Ten rounds, each of twelve points near the two lowest minima so far: the
// basins lie in chains, a hop from one to the next, and three rounds of eight left 11 of the
// 1512 contaminated fits of the benchmark grid 0.07 to 0.4 per cent above a minimum that more
// hops reach (an AR(2) of modulus 0.5 at rate 8 fitted as ARMA(6, 3) with c = 0.05: 0.08787
// against 0.08750); sixteen rounds of eight left one, 7e-6 above, its basin pushed out of the
// hops polished by minima in the start rule's blind spot. A round costs the fits of that grid
// some 2 ms on one thread, on average; on many threads its hops run side by side.
constexpr int kHopRounds = 10;
constexpr int kHopsPerRound = 12;
static_assert(kHopsPerRound <= kMaxStarts, "a round's hops are run as starts");
// The starts' minima, mu = 1 (addWhiteNoiseMu) and the hops'.
constexpr int kMaxCandidates = kMaxStarts + 1 + kHopRounds * kHopsPerRound;

// The minima found before a round of hops, in u = atanh(kappa). A hop whose run comes within
// kKnownBasinReach of one of them (in every u), no lower than it, after kKnownBasinAfter
// evaluations has fallen back into a basin already known, and stops there: most hops do, and
// they took a fifth of a contaminated fit on one thread. Over the benchmark grid no minimum
// moves by 1e-8; a reach of 0.4 lost the AR(8)'s basin at rate 1 as ARMA(4, 4) with c = 0.9.
struct KnownMinima {
    std::array<Kappas, kMaxCandidates> u{};
    std::array<double, kMaxCandidates> value{};
    int count = 0;
};
constexpr double kKnownBasinReach = 0.05;
constexpr int kKnownBasinAfter = 5;

// The local minima of the starts on the rule adapted to f, lowest first.
struct Candidates {
    std::array<std::pair<double, Kappas>, kMaxCandidates> found{};
    int count = 0;
};

// The candidates lowest Q first, those of equal Q in the order they came.
void sortLowestFirst(Candidates& candidates);

}  // namespace kaldervine::whittle
