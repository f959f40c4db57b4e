// The shared geometry of the pole-zero diagrams. Lengths in units of the complex plane: 72
// pixels on screen, 40 or 55 points in the file.
#include "geometry/pole_zero_layout.h"

#include <cmath>

namespace kaldervine {
namespace {

// The arrowhead's tip lies this far inside the mark's centre, its barbs this much further in
// and this far to each side of the ray: about 6, 7 and 4 pixels on screen.
constexpr double kTipInset = 0.08;
constexpr double kBarbLength = 0.1;
constexpr double kBarbHalfWidth = 0.06;

Complex alongRay(Complex direction, double distance, double aside) {
    return {direction.re * distance - direction.im * aside,
            direction.im * distance + direction.re * aside};
}

}  // namespace

RootPlace placeRoot(Complex root) {
    const double modulus = complexModulus(root);
    if (modulus <= kDiagramReach) return {root, false};
    double argument = std::atan2(root.im, root.re);
    if (std::isnan(argument)) argument = 0.0;
    return {{kDiagramReach * std::cos(argument), kDiagramReach * std::sin(argument)}, true};
}

OutwardArrowhead outwardArrowhead(Complex point) {
    const double modulus = complexModulus(point);
    const Complex direction{point.re / modulus, point.im / modulus};
    const double tip = modulus - kTipInset;
    const double barbs = tip - kBarbLength;
    return {alongRay(direction, tip, 0.0), alongRay(direction, barbs, kBarbHalfWidth),
            alongRay(direction, barbs, -kBarbHalfWidth)};
}

}  // namespace kaldervine
