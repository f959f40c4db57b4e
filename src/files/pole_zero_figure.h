// The pole-zero diagram in a figure file: the unit circle with labelled axis arrows, poles as
// crossed rays, zeros as rays ending in open circles. Sizes in the figure's unit `units`.
#pragma once

#include <string>

#include "records/arma_model.h"

namespace kaldervine {

// One diagram centred at the current origin: poles 1..arOrder placed in polar form (the
// argument rounded to whole degrees, the modulus to two decimals), zeros 1..maOrder in
// Cartesian form (both parts to two decimals). A root beyond kDiagramReach is placed at that
// reach on its ray with an outward arrowhead, so that the diagram's ink stays within 1.25
// units and 6 points of its centre (the arrows and labels reach 1.5 units).
void writePoleZeroDiagram(std::string& file, const ArmaModel& model);

// The body between writePoleZeroHeader and writePoleZeroClosing: the unit of 55 points and
// one diagram of `specified` when `estimated` is null, else the unit of 40 points and the two
// diagrams side by side (specified left, estimated right), each with its label below it, with
// the translations of the plain or the TeX form.
void writePoleZeroFigureBody(std::string& file, const ArmaModel& specified,
                             const ArmaModel* estimated, bool tex);

}  // namespace kaldervine
