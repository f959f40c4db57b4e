// The profiled alpha of the likelihood fit as a weighted least-squares problem on the rule's
// nodes, for where the recursion on its autocovariances breaks down.
#pragma once

#include "numerics/fit/whittle_objective.h"

namespace kaldervine {

// The alpha(0..p) (p = model.arOrder, alpha(0) = 1) that minimises
//   sum over nodes j of W(j) |alpha(e^iw(j))|^2 + c V(alpha),
// W(j) = space.profileWeight[j] (the rule's weight over |mu(e^iw(j))|^2) and V the variance of
// alpha(B) y(t), y the AR process of mu's lattice (space.lattice, read only when the nodes are
// contaminated): the same minimum as the prediction-error operator of the profile's
// autocovariances, without forming them. Fills model.alpha; false where the rows are not
// finite or do not determine alpha. Its rows go into space.squares.
bool leastSquaresAutoregression(const WhittleNodes& nodes, WhittleProfileSpace& space,
                                WhittleModel& model);

}  // namespace kaldervine
