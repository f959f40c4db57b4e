// The PostScript procedures that the pole-zero figure defines in its header: arrows for the
// axes, crossed rays for the poles and rays ending in open circles for the zeros.
#pragma once

#include <string>

namespace kaldervine {

// The dictionary arrowdict and the procedure arrow: tailx taily tipx tipy tailthickness
// headthickness headlength arrow leaves the closed outline of the arrow as the current path.
void writeArrowProcedure(std::string& file);
// cross: x y cross adds an 8-point diagonal cross centred at (x, y) to the path.
// polecross: argument (degrees) modulus (scaled) polecross strokes the ray from the origin
// with the cross at its end, turned with the ray.
void writeCrossProcedures(std::string& file);
// circ: x y circ fills a white disc of radius 2.5 points and leaves its outline as the path.
// zerocirc: x y zerocirc (scaled Cartesian coordinates) strokes the ray and the circle.
void writeCircleProcedures(std::string& file);

}  // namespace kaldervine
