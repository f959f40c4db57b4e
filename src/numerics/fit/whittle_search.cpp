// One local run of the likelihood fit's search: NLopt's L-BFGS (through its C interface, which
// reports by status and never throws) over mu's partial autocorrelations within the closed
// cube, alpha profiled out exactly for each mu.
#include "numerics/fit/whittle_search.h"

#include <nlopt.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/fit/whittle_parametrisation.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine::whittle {

void reportProgress(const FitProblem& problem) {
    if (problem.progress != nullptr && problem.progress->report != nullptr)
        problem.progress->report(problem.progress->user);
}

namespace {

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
    int evaluations = 0;
};

// Whether a hop's run at u (warped), of Q `value`, has fallen back into a basin already known.
bool inKnownBasin(const FitProblem& problem, LocalRun& run, const double* u, double value) {
    if (problem.known == nullptr || !run.warped || ++run.evaluations < kKnownBasinAfter)
        return false;
    const KnownMinima& known = *problem.known;
    for (int m = 0; m < known.count; ++m) {
        const Kappas& minimum = known.u[static_cast<std::size_t>(m)];
        bool near = true;
        for (int i = 0; i < problem.q && near; ++i)
            near = std::fabs(u[i] - minimum[static_cast<std::size_t>(i)]) < kKnownBasinReach;
        if (near && value >= known.value[static_cast<std::size_t>(m)]) return true;
    }
    return false;
}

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
    if (inKnownBasin(problem, run, x, value)) nlopt_force_stop(run.optimiser);
    return value;
}

}  // namespace

WhittleModel modelOf(const FitProblem& problem, const Kappas& x) {
    WhittleModel model;
    profiledModel(problem, x.data(), model, nullptr);
    return model;
}

double valueOf(const FitProblem& problem, const Kappas& x) {
    WhittleModel model;
    return profiledModel(problem, x.data(), model, nullptr);
}

namespace {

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

// The run's bounds in its coordinates from `start` (u = atanh(kappa) where warped, else kappa):
// [-reach, reach], and where span > 0 each u within span of its start as well.
void setBounds(nlopt_opt optimiser, int q, const Kappas& start, bool warped, double reach,
               double span) {
    Kappas lower{};
    Kappas upper{};
    for (int i = 0; i < q; ++i) {
        const auto I = static_cast<std::size_t>(i);
        lower[I] = -reach;
        upper[I] = reach;
        if (!(span > 0.0)) continue;
        if (warped) {
            lower[I] = std::max(-reach, start[I] - span);
            upper[I] = std::min(reach, start[I] + span);
        } else {
            // On a face kappa = +-1 itself the coordinate stays there.
            const double edge = std::nextafter(1.0, 0.0);
            const double u = std::atanh(std::clamp(start[I], -edge, edge));
            lower[I] = std::max(-reach, std::tanh(u - span));
            upper[I] = std::min(reach, std::tanh(u + span));
        }
    }
    nlopt_set_lower_bounds(optimiser, lower.data());
    nlopt_set_upper_bounds(optimiser, upper.data());
}

// One bounded run of NLopt's L-BFGS from x within [-bound, bound]^q (in kappa; warped, in
// u = atanh(kappa) within the image of the cube), and where span > 0 each u within span of
// its start as well; x becomes the lowest point the run
// evaluated. Returns Q there, or infinity when it found no finite value. The lowest point
// is kept whatever the run's status: a run stopped by round-off, or by a line search that
// found no lower point along its direction (NLopt's failure, frequent in the narrow valleys
// of contaminated fits), has still found it.
double boundedRun(const FitProblem& problem, Kappas& x, double bound, double span, double tolerance,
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
    setBounds(optimiser, problem.q, start, run.warped, reach, span);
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

}  // namespace

// One local run from x, bounded by the closed cube so that a minimum on the boundary (a zero
// of mu on the circle, where g vanishes) is reached rather than approached; run again within
// the inner cube when it ends with a zero on the circle inside the band, and refused (infinity)
// when it still does.
double spannedRun(FitProblem& problem, Kappas& x, double tolerance, int evaluations, double span) {
    if (problem.q == 0) return valueOf(problem, x);
    const Kappas start = x;
    const double bound = problem.nodes->contamination > 0.0 ? kContaminatedCube : 1.0;
    for (double& kappa : x) kappa = std::clamp(kappa, -bound, bound);
    const double value = boundedRun(problem, x, bound, span, tolerance, evaluations);
    if (!zeroOnCircleInBand(problem, x)) return value;
    x = start;
    for (double& kappa : x) kappa = std::clamp(kappa, -kInnerCube, kInnerCube);
    const double inner = boundedRun(problem, x, kInnerCube, span, tolerance, evaluations);
    return zeroOnCircleInBand(problem, x) ? std::numeric_limits<double>::infinity() : inner;
}

double localRun(FitProblem& problem, Kappas& x, double tolerance, int evaluations) {
    return spannedRun(problem, x, tolerance, evaluations, 0.0);
}

// The candidates lowest Q first, those of equal Q in the order they came.
void sortLowestFirst(Candidates& candidates) {
    std::stable_sort(candidates.found.begin(), candidates.found.begin() + candidates.count,
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace kaldervine::whittle
