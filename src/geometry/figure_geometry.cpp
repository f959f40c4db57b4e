// The shared geometry of the figures. The ranges are formed in the real type the back end asks
// for (double on screen, long double in the files) and stored as 64-bit reals; the constants
// are long double literals, each the same double as its plain form (checked below).
#include "geometry/figure_geometry.h"

#include <cmath>
#include <numbers>
#include <numeric>

#include "geometry/pixel_rounding.h"

namespace kaldervine {
namespace {

constexpr long double kHeadroom = 1.2L;    // the axis reaches 20 per cent beyond the extreme
constexpr long double kNarrowBand = 0.3L;  // a band narrower than this share of yMax
constexpr long double kWidening = 0.2L;    // of the band's range, each way
constexpr long double kMargin = 0.1L;      // of the range, beyond the shorter side's extreme
static_assert(static_cast<double>(kHeadroom) == 1.2 && static_cast<double>(kNarrowBand) == 0.3 &&
              static_cast<double>(kWidening) == 0.2 && static_cast<double>(kMargin) == 0.1);

template <typename Real>
VerticalRange fromZeroRange(double yMax, double height) {
    VerticalRange range;
    range.kind = VerticalKind::fromZero;
    range.hi = static_cast<double>(static_cast<Real>(kHeadroom) * yMax);
    range.step = niceTickStep(range.hi);
    range.spacing = static_cast<double>(static_cast<Real>(height) / range.hi * range.step);
    return range;
}

// The band widened and cut down to a whole step; false when ordinate 0 would lie beyond
// kFarthestZeroLine below the frame (data that hardly vary).
template <typename Real>
bool bandRange(double yMin, double yMax, double height, VerticalRange& range) {
    const Real r = static_cast<Real>(yMax) - yMin;
    range.kind = VerticalKind::band;
    range.lo = static_cast<double>(yMin - static_cast<Real>(kWidening) * r);
    range.hi = static_cast<double>(yMax + static_cast<Real>(kWidening) * r);
    range.step = niceTickStep(static_cast<double>(static_cast<Real>(range.hi) - range.lo));
    range.lo =
        static_cast<double>(std::trunc(static_cast<Real>(range.lo) / range.step) * range.step);
    const double span = static_cast<double>(static_cast<Real>(range.hi) - range.lo);
    range.depth = static_cast<double>(static_cast<Real>(height) * range.lo / span);
    range.spacing = static_cast<double>(static_cast<Real>(height) / span * range.step);
    return std::fabs(range.depth) <= kFarthestZeroLine;
}

template <typename Real>
VerticalRange acrossZeroRange(double yMin, double yMax, double height) {
    VerticalRange range;
    range.kind = VerticalKind::acrossZero;
    const Real m = static_cast<Real>(kMargin) * (static_cast<Real>(yMax) - yMin);
    if (std::fabs(yMin) < yMax) {
        range.hi = static_cast<double>(static_cast<Real>(kHeadroom) * yMax);
        range.lo = static_cast<double>(yMin - m);
    } else {
        range.lo = static_cast<double>(static_cast<Real>(kHeadroom) * yMin);
        range.hi = static_cast<double>(yMax + m);
    }
    range.depth = static_cast<double>(static_cast<Real>(range.lo) * height /
                                      (static_cast<Real>(range.hi) - range.lo));
    range.upperLonger = std::fabs(range.lo) < range.hi;
    range.step = niceTickStep(range.upperLonger ? range.hi : std::fabs(range.lo));
    return range;
}

}  // namespace

template <typename Real>
VerticalRange verticalRange(double yMin, double yMax, double height) {
    if (yMin < 0.0) return acrossZeroRange<Real>(yMin, yMax, height);
    const Real r = static_cast<Real>(yMax) - yMin;
    VerticalRange band;
    if (r / yMax < static_cast<Real>(kNarrowBand) && bandRange<Real>(yMin, yMax, height, band)) {
        return band;
    }
    return fromZeroRange<Real>(yMax, height);
}

template <typename Real>
VerticalRange spectrumRange(double yMax, double height) {
    return fromZeroRange<Real>(yMax, height);
}

template VerticalRange verticalRange<double>(double, double, double);
template VerticalRange verticalRange<long double>(double, double, double);
template VerticalRange spectrumRange<double>(double, double);
template VerticalRange spectrumRange<long double>(double, double);

void storePlottedRange(PlotScale& scale, PageLayout& frame, const VerticalRange& range,
                       std::int16_t originX, std::int16_t originY) {
    scale.yTop = range.hi;
    scale.yBottom = range.lo;
    scale.xLeft = scale.xMin;
    scale.xRight = scale.xMax;
    frame.originX = originX;
    frame.originY = originY;
}

MarkPlace frequencyMarkPlace(const FrequencyMark& mark, double width) {
    const bool fromRight = 2 * mark.numerator > mark.denominator;
    const int share = fromRight ? mark.denominator - mark.numerator : mark.numerator;
    return {fromRight, width * share / mark.denominator};
}

bool onFrameEdge(const FrequencyMark& mark) {
    return mark.numerator == 0 || mark.numerator == mark.denominator;
}

std::string frequencyLabel(const FrequencyMark& mark, std::string_view pi) {
    if (mark.numerator == 0) return "0";
    const int common = std::gcd(mark.numerator, mark.denominator);
    const int numerator = mark.numerator / common;
    const int denominator = mark.denominator / common;
    std::string label = numerator == 1 ? "" : std::to_string(numerator);
    label += pi;
    // Appended piece by piece: GCC 12 at -O3 takes "/" + std::to_string(...) for an
    // overlapping copy (a false -Wrestrict).
    if (denominator != 1) {
        label += '/';
        label += std::to_string(denominator);
    }
    return label;
}

int barOffset(int k, int n, int width) {
    return roundToPixel(static_cast<double>(k * width) / (n + 1));
}

}  // namespace kaldervine
