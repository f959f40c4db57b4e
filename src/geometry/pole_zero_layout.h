// What the screen and the file share of a pole-zero diagram: how far it reaches, where a root
// beyond that reach is drawn, the arrowhead that says it lies further out, and the labels of
// the two-diagram figure. Positions in units of the complex plane, imaginary part upward.
#pragma once

#include <string_view>

#include "records/complex.h"

namespace kaldervine {

// Roots are drawn where they lie up to this modulus (the end of the screen's axes). A root
// farther out is drawn at this modulus on its own ray, so that no mark leaves its diagram: in
// the two-diagram figures the neighbour begins 1.67 units (screen) or 2.19 units (file) away.
constexpr double kDiagramReach = 1.25;

struct RootPlace {
    Complex point;     // where the root's mark stands
    bool beyondReach;  // the root lies further out along the ray through `point`
};

// The root itself when its modulus is at most kDiagramReach, else the point at that modulus
// in the root's direction. A root that is not finite is placed at the reach on the positive
// real axis when its direction is not a number either.
RootPlace placeRoot(Complex root);

// The open arrowhead of a root beyond reach: it stands on the ray just inside the root's
// mark, its tip pointing outward, the barbs behind the tip on either side.
struct OutwardArrowhead {
    Complex tip;
    Complex leftBarb;
    Complex rightBarb;
};
// For the mark at `point` (modulus kDiagramReach as placeRoot gives it).
OutwardArrowhead outwardArrowhead(Complex point);

// The labels under the two diagrams, on screen and in the file.
inline constexpr std::string_view kSpecifiedDiagramLabel = "Specified Process";
inline constexpr std::string_view kEstimatedDiagramLabel = "Estimated Model";

}  // namespace kaldervine
