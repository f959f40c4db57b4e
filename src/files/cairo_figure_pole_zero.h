// The pole-zero figure drawn through Cairo: the diagram of the specified process, or the
// process's beside the estimated model's, which also shows where the process's poles lie at
// the sampling rate (its effective poles), for the estimate is to be read against those.
#pragma once

#include <string_view>
#include <vector>

#include "files/cairo_axes.h"
#include "files/cairo_surface.h"
#include "records/arma_model.h"
#include "records/page_layout.h"

namespace kaldervine {

// A diagram of the complex plane on the page: its centre in points and the points per unit.
struct PoleZeroDiagram {
    double centreX = 0.0;
    double centreY = 0.0;
    double unit = 1.0;
};

// The axes out to the diagram's reach (kDiagramReach) with their names, the unit circle and
// its four points' labels, and `label` centred under the diagram (left out when empty).
void drawPoleZeroPlane(CairoPage& page, const PoleZeroDiagram& d, std::string_view label);
// The root's mark (cross, hollow circle or disc) on a white halo, so that it stands out from
// the circle; a root beyond the reach at the edge with an arrowhead pointing outward.
void drawPoleZeroMark(CairoPage& page, const PoleZeroDiagram& d, Complex root, LegendMark mark,
                      const CairoStroke& stroke);
// The legend above the diagram, clear of its "Im", aligned with the left end of its axis.
void drawPoleZeroLegend(CairoPage& page, const PoleZeroDiagram& d,
                        const std::vector<LegendEntry>& entries);

// One unit of the plane is H / 2.5 points (H = y2 - y1 of the frame), so that a diagram is
// as high as the page parameters' frame; two diagrams side by side take at most 52 points a
// unit, so that the pair is no wider than about 300 points. `estimated` may be null (one diagram).
// Poles are crosses, zeros hollow circles, the effective poles filled discs, each on a white halo
// so that it stands out from the unit circle; a root beyond the diagram's reach stands at its edge
// with an arrowhead pointing outward.
void drawCairoPoleZero(CairoPage& page, const PageLayout& frame, const ArmaModel& specified,
                       const ArmaModel* estimated);

}  // namespace kaldervine
