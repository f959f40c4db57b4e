// The pole-zero diagram of a model on screen. Rows grow downward; one unit of the complex plane
// is 72 pixels.
#include "screen/pole_zero_diagram.h"

#include <algorithm>

#include "screen/pixel_rounding.h"

namespace kaldervine {
namespace {

constexpr double kAxisReach = 1.25;  // the axes end 1.25 units (90 pixels) from the centre
constexpr double kCrossHalf = 5.0;   // half the width and height of a pole's cross, pixels
constexpr int kZeroRadius = 4;

void drawSegment(RasterWindow& window, Complex from, Complex to) {
    drawLine(window, roundToPixel(from.re), roundToPixel(from.im), roundToPixel(to.re),
             roundToPixel(to.im));
}

}  // namespace

Complex rotateAbout(Complex point, Complex centre, double angle) {
    Complex polar = toPolar(complexSub(point, centre));
    polar.re += angle;
    return complexAdd(fromPolar(polar), centre);
}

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
    drawSegment(window, a, c);
    drawSegment(window, b, d);
}

void drawPoleZeroDiagram(RasterWindow& window, const PageLayout& frame, const ArmaModel& model) {
    const int cx = frame.centreX;
    const int cy = frame.centreY;
    const int reach = roundToPixel(kUnitCircleRadius * kAxisReach);
    drawCircle(window, cx, cy, kUnitCircleRadius);
    drawLine(window, cx - reach, cy, cx + reach, cy);
    drawLine(window, cx, cy + reach, cx, cy - reach);
    const int poles = std::clamp<int>(model.arOrder, 0, kMaxRoots);
    for (int i = 1; i <= poles; ++i) drawPoleMark(window, frame, model.poles[i]);
    const int zeros = std::clamp<int>(model.maOrder, 0, kMaxRoots);
    for (int i = 1; i <= zeros; ++i) {
        int x = cx + roundToPixel(kUnitCircleRadius * model.zeros[i].re);
        int y = cy - roundToPixel(kUnitCircleRadius * model.zeros[i].im);
        drawLine(window, cx, cy, x, y);
        drawCircle(window, x, y, kZeroRadius);
    }
}

}  // namespace kaldervine
