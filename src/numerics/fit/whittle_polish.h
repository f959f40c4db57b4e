// The likelihood fit's polish: its lowest candidates polished on rules rebuilt around each, in
// turn (those after the one in turn polished ahead on the fit's threads), and the best of them
// by a fresh adaptive integration.
#pragma once

#include "numerics/fit/whittle_fit.h"
#include "numerics/fit/whittle_search.h"

namespace kaldervine::whittle {

// The best polished candidate by Q afresh: the lowest first, then the next ones only while
// their polished Q is below the best fresh Q (a polished Q too low is a rule's blind spot).
WhittleEstimate bestEstimate(const FitProblem& problem, const WhittleProcess& process,
                             WhittleWorkspace& rules, const Candidates& candidates,
                             const Candidates& hopped);

// The fitted estimate of `model`: its Q by the fresh integration, `fresh`, and that Q's difference
// from `reference` (its Q on the last rule, or the value it must have), relative to it.
WhittleEstimate fittedEstimate(const WhittleModel& model, double fresh, double reference);

// Q of a model by a fresh adaptive integration, and the integral of f alone that divides it,
// their pieces on the workspace's threads where it has several (idle but for the polish).
long double freshObjective(const WhittleProcess& process, const WhittleModel& model,
                           WhittleWorkspace& rules);
long double freshDensityIntegral(const WhittleProcess& process, WhittleWorkspace& rules);

}  // namespace kaldervine::whittle
