// The likelihood (Whittle) fit of an ARMA(p, q) model to the sampled process: the model of
// the given orders with the least one-step prediction variance Q (numerics/whittle_objective.h)
// among stationary and invertible models, as a long record's maximum-likelihood fit gives it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "numerics/fit/run_pool.h"
#include "numerics/fit/whittle_objective.h"
#include "numerics/roots/unit_circle.h"
#include "records/arma_model.h"

namespace kaldervine {

enum class WhittleStatus {
    Fitted,
    NodesExhausted,   // the sampled spectrum is too sharp for the fixed rule's room
    OptimiserFailed,  // no start gave a finite minimum
};

struct WhittleEstimate {
    WhittleStatus status = WhittleStatus::OptimiserFailed;
    // alpha(0..p), mu(0..q): every root of both strictly inside the unit circle; as the
    // program's root finder computes them (operatorStationary, operatorInvertible), except a
    // multiple zero on the circle, which it resolves only to about 1e-19^(1 / multiplicity):
    // such a fit names its zero (zeroOnUnitCircle).
    WhittleModel model;
    double varEpsilon = 0.0;  // Q of the model by a fresh adaptive integration
    bool zeroOnUnitCircle = false;
    // |Q on the last rule - Q on the rule before it| / Q, both rules adapted to the model.
    double quadratureDifference = 0.0;
};

// A hook the fit calls between its local runs (after each start and each polishing run:
// tens to a few hundred times a fit, at most some milliseconds apart), so that its caller can
// tell the user that a long fit is working. The fit itself writes nothing anywhere.
struct WhittleProgress {
    void (*report)(void* user) = nullptr;
    void* user = nullptr;
};

// The rules a polish rebuilds in turn around the model it polishes (three, so that its start
// keeps the rule built around it and a model too sharp for the node room the last rule that
// held) and the quadrature that builds them.
struct PolishRoom {
    std::array<WhittleNodes, 3> rules;
    WhittleQuadrature quadrature;
};

// The room of one fit, owned by the caller (some 900 KiB, and up to some 5 MiB of the node
// values the quadrature keeps; on several threads a polish room as large for each of up to four
// threads that polish: on the heap, not the stack): the rule adapted to f alone, on
// which every start runs, and those the polish rebuilds; the quadrature's pieces and the
// profiled objective's matrices. Fits with workspaces of their own may run on several threads
// at once.
struct WhittleWorkspace {
    WhittleNodes start;
    PolishRoom polish;
    WhittleProfileSpace profile;
    WhittleProgress progress;  // none unless the caller sets it
    // The threads the fit may use for its independent local runs (the ladder's cells of one
    // antidiagonal, the starts of the order asked for, the polish of the candidates after the
    // one polished in turn) and for the pieces of its fresh check, the caller's own among them:
    // 1 runs everything on the caller's thread. The estimate is the same for any number. Each
    // thread beyond the caller's takes a profile room of its own from `helpers`, and one that
    // polishes a polish room of its own from `polishers`; the fit sizes both.
    int threads = 1;
    std::vector<WhittleProfileSpace> helpers;
    std::vector<std::unique_ptr<PolishRoom>> polishers;
    RunPool pool;  // the threads beyond the caller's, kept between the fit's batches of runs
};

// The fit for the specified model seen at `rate` (1..8) observations per unit of time with
// a contamination of fraction `contamination` (0 for none), orders p and q in 0..8.
// The search runs over mu alone (alpha is the best for each mu, exactly): local runs of NLopt's
// L-BFGS with the analytic gradient, bounded by the closed region, from white noise, the
// autocovariance estimate when it is invertible, zeros spread near the circle and a few fixed
// patterns, and the minima of (p - 1, q) and (p, q - 1) (a ladder of every smaller order,
// fitted once per call; of those near the line to (p, q) when contaminated); a contaminated fit of
// two zeros or more then hops from its lowest minima to neighbouring basins; then the lowest minima
// polished on rules rebuilt around them, and the best pulled strictly inside the circle. A
// contaminated process is searched within a cube 1e-7 inside the faces, in atanh of the partial
// autocorrelations; for fractions up to 1e-6 the uncontaminated fit comes first: where the
// contamination adds no more than 1e-9 (of gamma(0)) to its Q it is the answer, with that share in
// varEpsilon; otherwise the contaminated search runs and the lower Q wins.
WhittleEstimate fitWhittleModel(const ArmaModel& specified, std::int16_t rate, double contamination,
                                std::int16_t p, std::int16_t q, WhittleWorkspace& workspace);
// The same in a workspace of its own.
WhittleEstimate fitWhittleModel(const ArmaModel& specified, std::int16_t rate, double contamination,
                                std::int16_t p, std::int16_t q);

}  // namespace kaldervine
