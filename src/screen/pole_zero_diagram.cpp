// The pole-zero diagram of a model on screen. Rows grow downward; one unit of the complex plane
// is 72 pixels.
#include "screen/pole_zero_diagram.h"

#include <algorithm>
#include <cmath>

#include "geometry/pixel_rounding.h"
#include "geometry/pole_zero_layout.h"
#include "numerics/process/effective_poles.h"
#include "screen/screen_colours.h"

namespace kaldervine {
namespace {

constexpr double kCrossHalf = 5.0;  // half the width and height of a pole's cross, pixels
constexpr int kZeroRadius = 4;
constexpr int kEffectivePoleRadius = 3;

// The ends stay in double precision until this point, so the turns and projections before it add
// no rounding error of their own to a mark.
void drawSegment(RasterWindow& window, Complex from, Complex to) {
    drawLine(window, roundToPixel(from.re), roundToPixel(from.im), roundToPixel(to.re),
             roundToPixel(to.im));
}

// The pixel of a point of the plane; rows grow downward, so the imaginary part is negated.
Complex pixelOf(const PageLayout& frame, Complex point) {
    return {frame.centreX + kUnitCircleRadius * point.re,
            frame.centreY - kUnitCircleRadius * point.im};
}

// The point must be the placed one from placeRoot, not the raw root, or the head would sit off the
// end of its ray. The two strokes meet at the tip, which is computed once for both.
void drawOutwardArrowhead(RasterWindow& window, const PageLayout& frame, Complex point) {
    const OutwardArrowhead head = outwardArrowhead(point);
    const Complex tip = pixelOf(frame, head.tip);
    drawSegment(window, pixelOf(frame, head.leftBarb), tip);
    drawSegment(window, tip, pixelOf(frame, head.rightBarb));
}

// The offset is rounded before it meets the whole-pixel centre: a zero at 0.5 + 0.25i lies 36
// columns right of the centre and 18 rows above it.
void drawZeroMark(RasterWindow& window, const PageLayout& frame, Complex zero) {
    const int x = frame.centreX + roundToPixel(kUnitCircleRadius * zero.re);
    const int y = frame.centreY - roundToPixel(kUnitCircleRadius * zero.im);
    drawLine(window, frame.centreX, frame.centreY, x, y);
    drawCircle(window, x, y, kZeroRadius);
}

}  // namespace

// The poles are computed here from the process, whereas drawPoleZeroDiagram reads stored roots. A
// pole beyond the reach is moved to the axes' end like other roots, but gets no arrowhead.
void drawEffectivePoleMarks(RasterWindow& window, const PageLayout& frame,
                            const ArmaModel& process) {
    ComplexVector effective{};
    effectivePolesCartesian(process, effective);
    const int poles = std::clamp<int>(process.arOrder, 0, kMaxRoots);
    for (int i = 1; i <= poles; ++i) {
        const Complex at = pixelOf(frame, placeRoot(effective[static_cast<std::size_t>(i)]).point);
        const int x = roundToPixel(at.re);
        const int y = roundToPixel(at.im);
        // Row by row across the disc of radius r: |dx| <= rnd(sqrt(r^2 - dy^2)).
        for (int dy = -kEffectivePoleRadius; dy <= kEffectivePoleRadius; ++dy) {
            // For radius 3 the half widths from dy = -3 to 3 are 0, 2, 3, 3, 3, 2, 0; for example
            // sqrt(9 - 4) = 2.24 gives 2.
            const int half = roundToPixel(std::sqrt(
                static_cast<double>(kEffectivePoleRadius * kEffectivePoleRadius - dy * dy)));
            drawLine(window, x - half, y + dy, x + half, y + dy);
        }
    }
}

Complex rotateAbout(Complex point, Complex centre, double angle) {
    Complex polar = toPolar(complexSub(point, centre));
    // The polar form holds the argument in re and the modulus in im, so this addition turns the
    // point and leaves its distance from the centre alone.
    polar.re += angle;
    return complexAdd(fromPolar(polar), centre);
}

// The mark is built on the horizontal ray at argument 0, then each point is turned by the pole's
// argument. A pole at 0.5i starts at (cx + 36, cy) and ends at (cx, cy + 36); its conjugate ends
// at (cx, cy - 36).
void drawPoleMark(RasterWindow& window, const PageLayout& frame, Complex pole) {
    const Complex polar = toPolar(pole);
    const double argument = polar.re;
    const double modulus = polar.im;
    const Complex centre{static_cast<double>(frame.centreX), static_cast<double>(frame.centreY)};
    const Complex p{centre.re + kUnitCircleRadius * modulus, centre.im};
    const Complex a = rotateAbout({p.re + kCrossHalf, p.im + kCrossHalf}, centre, argument);
    const Complex b = rotateAbout({p.re + kCrossHalf, p.im - kCrossHalf}, centre, argument);
    const Complex c = rotateAbout({p.re - kCrossHalf, p.im - kCrossHalf}, centre, argument);
    const Complex d = rotateAbout({p.re - kCrossHalf, p.im + kCrossHalf}, centre, argument);
    drawSegment(window, centre, rotateAbout(p, centre, argument));
    // The corners a, b, c, d run round the square, so opposite ones must be joined to give a
    // cross; neighbours would give its sides.
    drawSegment(window, a, c);
    drawSegment(window, b, d);
}

void drawPoleZeroDiagram(RasterWindow& window, const PageLayout& frame, const ArmaModel& model) {
    const int cx = frame.centreX;
    const int cy = frame.centreY;
    // The axes end where the roots stop: 90 pixels from the centre.
    const int reach = roundToPixel(kUnitCircleRadius * kDiagramReach);
    // Read before the guide colour replaces it, since the marks are drawn in the caller's colour.
    const int markColour = window.colour;
    setDrawingColour(window, kScreenGuideColour);
    drawCircle(window, cx, cy, kUnitCircleRadius);
    drawLine(window, cx - reach, cy, cx + reach, cy);
    drawLine(window, cx, cy + reach, cx, cy - reach);
    setDrawingColour(window, markColour);
    // The clamp keeps the index within the root vector whatever order the model holds; order 0
    // draws no poles. The roots are used as stored, from entry 1, so they must be computed before
    // the call.
    const int poles = std::clamp<int>(model.arOrder, 0, kMaxRoots);
    for (int i = 1; i <= poles; ++i) {
        const RootPlace place = placeRoot(model.poles[static_cast<std::size_t>(i)]);
        drawPoleMark(window, frame, place.point);
        // A pole at 2 would lie 144 pixels out; it is drawn at 90, and the arrowhead tells it from
        // a root that really lies there.
        if (place.beyondReach) drawOutwardArrowhead(window, frame, place.point);
    }
    const int zeros = std::clamp<int>(model.maOrder, 0, kMaxRoots);
    for (int i = 1; i <= zeros; ++i) {
        const RootPlace place = placeRoot(model.zeros[static_cast<std::size_t>(i)]);
        drawZeroMark(window, frame, place.point);
        if (place.beyondReach) drawOutwardArrowhead(window, frame, place.point);
    }
}

}  // namespace kaldervine
