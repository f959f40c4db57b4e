// The pole-zero figure drawn through Cairo: the diagram of the specified process, or the
// process's beside the estimated model's, which also shows where the process's poles lie at
// the sampling rate (its effective poles), for the estimate is to be read against those.
#pragma once

#include "files/cairo_surface.h"
#include "records/arma_model.h"
#include "records/page_layout.h"

namespace kaldervine {

// One unit of the plane is H / 2.5 points (H = y2 - y1 of the frame), so that a diagram is
// as high as the page parameters' frame; two diagrams side by side take at most 52 points a
// unit, so that the pair is no wider than about 300 points. `estimated` may be null (one diagram).
// Poles are crosses, zeros hollow circles, the effective poles filled discs, each on a white halo
// so that it stands out from the unit circle; a root beyond the diagram's reach stands at its edge
// with an arrowhead pointing outward.
void drawCairoPoleZero(CairoPage& page, const PageLayout& frame, const ArmaModel& specified,
                       const ArmaModel* estimated);

}  // namespace kaldervine
