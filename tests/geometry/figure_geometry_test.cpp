// The geometry shared by the screen figures and the figure files: vertical ranges in both real
// types, tick runs, frequency marks, bar columns and the noise density. Expected numbers were
// computed with mpmath at 50 digits from the decimal inputs (lo, hi as the exact decimals).
#include "geometry/figure_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kaldervine {
namespace {

constexpr double kTight = 1e-12;  // relative: the ranges carry rounding of a few operations

void expectClose(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, kTight * std::fmax(1.0, std::fabs(expected))) << what;
}

struct RangeCase {
    const char* name;
    double yMin, yMax, height;
    VerticalKind kind;
    double lo, hi, step, depth;
    double spacing;    // fromZero and band
    bool upperLonger;  // acrossZero
};

// depth = H lo / (hi - lo); spacing = H / (hi - lo) x step.
const RangeCase kRangeCases[] = {
    {"white noise", 0.0, 1.0, 174, VerticalKind::fromZero, 0.0, 1.2, 0.25, 0.0, 36.25, true},
    {"narrow band lowered to a whole step", 0.8, 1.0, 174, VerticalKind::band, 0.75, 1.04, 0.05,
     450.0, 30.0, true},
    {"narrower band in fiftieths", 0.95, 1.0, 170, VerticalKind::band, 0.94, 1.01, 0.02,
     2282.8571428571428571, 48.571428571428571429, true},
    // r / yMax = 3 / 10 is exactly the 0.3 of both real types, and not narrower than it.
    {"band of exactly 0.3", 7.0, 10.0, 174, VerticalKind::fromZero, 0.0, 12.0, 2.5, 0.0, 36.25,
     true},
    // Widened, the band would put ordinate 0 about 1e10 rows below the frame.
    {"data that hardly vary", 1.0 - 1e-9, 1.0, 174, VerticalKind::fromZero, 0.0, 1.2, 0.25, 0.0,
     36.25, true},
    {"across zero, upper side longer", -0.5, 1.0, 174, VerticalKind::acrossZero, -0.65, 1.2, 0.25,
     -61.135135135135135135, 0.0, true},
    {"across zero, lower side longer", -1.0, 0.5, 174, VerticalKind::acrossZero, -1.2, 0.65, 0.25,
     -112.86486486486486486, 0.0, false},
};

template <typename Real>
void expectRanges() {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.name);
        const VerticalRange r = verticalRange<Real>(c.yMin, c.yMax, c.height);
        EXPECT_EQ(r.kind, c.kind);
        expectClose(r.lo, c.lo, "lo");
        expectClose(r.hi, c.hi, "hi");
        expectClose(r.step, c.step, "step");
        expectClose(r.depth, c.depth, "depth");
        if (c.kind == VerticalKind::acrossZero) {
            EXPECT_EQ(r.upperLonger, c.upperLonger);
        } else {
            expectClose(r.spacing, c.spacing, "spacing");
        }
    }
}

TEST(VerticalRange, NarrowBandsHeadroomAndRangesAcrossZeroInDouble) {
    expectRanges<double>();
}

TEST(VerticalRange, NarrowBandsHeadroomAndRangesAcrossZeroInLongDouble) {
    expectRanges<long double>();
}

TEST(SpectrumRange, UnitWhiteNoiseRunsToOnePointTwoOverTwoPi) {
    for (const VerticalRange& r :
         {spectrumRange<double>(1.0 / (2.0 * std::numbers::pi), 174),
          spectrumRange<long double>(1.0 / (2.0 * std::numbers::pi), 174)}) {
        EXPECT_EQ(r.kind, VerticalKind::fromZero);
        EXPECT_EQ(r.lo, 0.0);
        expectClose(r.hi, 0.19098593171027440292, "hi");
        expectClose(r.step, 0.05, "step");
        expectClose(r.spacing, 45.553093477052001958, "spacing");
    }
}

// 1.2 y for y = 0.7162394190794505 is 0.85948730289534065... : the extended product rounds to
// the nearest double, ...407, the double product of 1.2 (itself rounded) gives ...406. The
// files hold the former, the screen the latter.
TEST(SpectrumRange, TheFilesFormTheHeadroomInExtendedPrecision) {
    const double y = 0.7162394190794505;
    EXPECT_EQ(spectrumRange<long double>(y, 174).hi, 0.8594873028953407);
    EXPECT_EQ(spectrumRange<double>(y, 174).hi, 0.8594873028953406);
    EXPECT_EQ(verticalRange<long double>(0.0, y, 174).hi, 0.8594873028953407);
}

TEST(StorePlottedRange, LeavesTheRangeAndOriginForTheCurves) {
    PlotScale scale;
    scale.xMin = 0.0;
    scale.xMax = 21.0;
    PageLayout frame;
    const VerticalRange range = verticalRange<double>(-0.5, 1.0, 174);
    storePlottedRange(scale, frame, range, 191, 245);
    EXPECT_EQ(scale.yTop, range.hi);
    EXPECT_EQ(scale.yBottom, range.lo);
    EXPECT_EQ(scale.xLeft, 0.0);
    EXPECT_EQ(scale.xRight, 21.0);
    EXPECT_EQ(frame.originX, 191);
    EXPECT_EQ(frame.originY, 245);
}

struct Tick {
    double v, x, y;
};

std::vector<Tick> ticksOf(const TickRun& run) {
    std::vector<Tick> ticks;
    forEachTick(run, [&](double v, double x, double y) { ticks.push_back({v, x, y}); });
    return ticks;
}

TEST(ForEachTick, RunsEndOnTheMagnitudeOfTheirLastValue) {
    const struct {
        const char* name;
        TickRun run;
        std::vector<double> values;
    } cases[] = {
        {"upward", {.dy = 10, .valueStep = 0.25, .first = 0, .last = 1.2}, {0, 0.25, 0.5, 0.75, 1}},
        {"downward", {.dy = -10, .valueStep = -1, .first = 0, .last = -2.5}, {0, -1, -2}},
        {"from a lowered band",
         {.dy = 30, .valueStep = 0.05, .first = 0.75, .last = 1.04},
         {0.75, 0.8, 0.85, 0.9, 0.95, 1.0}},
        {"last below first", {.dx = 5, .valueStep = 1, .first = 3, .last = 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Tick> ticks = ticksOf(c.run);
        ASSERT_EQ(ticks.size(), c.values.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i].v, c.values[i], kTight);
            EXPECT_EQ(ticks[i].x, c.run.x + static_cast<double>(i) * c.run.dx);
        }
    }
}

// Positions are sums, not products: 0.1 + 0.1 + 0.1 is 0.30000000000000004, 3 x 0.1 is not;
// the written figures depend on it.
TEST(ForEachTick, PositionsAccumulateByRepeatedAddition) {
    const std::vector<Tick> ticks =
        ticksOf({.x = 0, .y = 7, .dx = 0.1, .valueStep = 1, .first = 0, .last = 3});
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[3].x, 0.30000000000000004);
    EXPECT_EQ(ticks[3].y, 7.0);
}

TEST(ForEachTick, AStepLostInRoundingStopsAtTheMostTicks) {
    const std::vector<Tick> ticks = ticksOf({.dy = 1, .valueStep = 1e-30, .first = 1, .last = 2});
    EXPECT_EQ(ticks.size(), static_cast<std::size_t>(kMostTicks));
}

TEST(FrequencyMarks, QuartersOfTheFrameFromTheNearerEdge) {
    const struct {
        double width;
        MarkPlace places[5];
    } cases[] = {
        {256, {{false, 0}, {false, 64}, {false, 128}, {true, 64}, {true, 0}}},
        // An odd quarter: 3 pi / 4 stands as far in from the right as pi / 4 from the left.
        {254, {{false, 0}, {false, 63.5}, {false, 127}, {true, 63.5}, {true, 0}}},
    };
    const char* const labels[] = {"0", "p/4", "p/2", "3p/4", "p"};
    const bool edges[] = {true, false, false, false, true};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < kFrequencyMarks.size(); ++i) {
            const MarkPlace place = frequencyMarkPlace(kFrequencyMarks[i], c.width);
            EXPECT_EQ(place.fromRight, c.places[i].fromRight) << c.width << " " << labels[i];
            EXPECT_EQ(place.offset, c.places[i].offset) << c.width << " " << labels[i];
            EXPECT_EQ(frequencyLabel(kFrequencyMarks[i], "p"), labels[i]);
            EXPECT_EQ(onFrameEdge(kFrequencyMarks[i]), edges[i]) << labels[i];
        }
    }
    EXPECT_EQ(frequencyLabel(kFrequencyMarks[3], "\x80"), "3\x80/4");
}

TEST(BarOffset, SharesOfTheWidthRoundedHalvesToEven) {
    const struct {
        int k, n, width, offset;
    } cases[] = {
        {1, 20, 256, 12},    // 12.19
        {10, 20, 256, 122},  // 121.90
        {20, 20, 256, 244},  // 243.81
        {1, 3, 2, 0},        // 0.5
        {3, 3, 2, 2},        // 1.5
        {1, 1, 5, 2},        // 2.5
    };
    for (const auto& c : cases) {
        EXPECT_EQ(barOffset(c.k, c.n, c.width), c.offset) << c.k << " of " << c.n;
    }
}

}  // namespace
}  // namespace kaldervine
