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

}  // namespace kaldervine::whittle
