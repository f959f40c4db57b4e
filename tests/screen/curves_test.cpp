// Curves, bars and lines of the screen figures on the 6 cm frame (columns 191..447, rows
// 132..306), drawn on a blank window with the scale the axis routines would have set.
#include "screen/curves.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "screen/raster_probe.h"

namespace kaldervine {
namespace {

using testing::isInk;
using testing::PixelBox;
using testing::strayInk;

constexpr PixelBox kWholeWindow{0, 0, kRasterWidth, kRasterHeight};

class ScreenCurves : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::openFigureWindow(window);
        frame = testing::centredSixCentimetreFrame();
        frame.originX = 191;  // as drawSpectrumAxes leaves it
        frame.originY = 306;
    }

    // Ink at (x, y) and at neither neighbour in the column.
    void expectOnlyRow(int x, int y) {
        EXPECT_TRUE(isInk(window, x, y)) << x << ", " << y;
        EXPECT_FALSE(isInk(window, x, y - 1)) << x << ", " << y - 1;
        EXPECT_FALSE(isInk(window, x, y + 1)) << x << ", " << y + 1;
    }

    RasterWindow window;
    PageLayout frame;
    PlotScale scale;
    OrdinateVector values{};
};

TEST_F(ScreenCurves, ACurveTakesOneColumnPerValueRoundingHalvesToEven) {
    // yTop - yBottom = H: one pixel per unit.
    scale.yTop = 174;
    scale.yBottom = 0;
    const struct {
        int from, to;
        double value;
        int row;
    } runs[] = {
        {0, 19, 2.5, 304},                         // rnd(2.5) = 2
        {20, 39, 3.5, 302},                        // rnd(3.5) = 4
        {40, 59, -1.5, 308},                       // below the frame: not cut
        {60, 79, 500, 132},                        // above the frame: on its top edge
        {80, 99, -100, 406}, {100, 256, 10, 296},  // up to column W = 256, the frame's right edge
    };
    for (const auto& run : runs) {
        for (int i = run.from; i <= run.to; ++i) values[i] = run.value;
    }
    values[257] = 50;  // beyond W: not drawn
    drawCurve(window, scale, frame, values);
    for (const auto& run : runs) {
        for (int i = run.from + 1; i < run.to; ++i) {
            EXPECT_TRUE(isInk(window, frame.originX + i, run.row)) << i;
            if (run.row != frame.y1) {
                EXPECT_FALSE(isInk(window, frame.originX + i, run.row - 1)) << i;
            }
            EXPECT_FALSE(isInk(window, frame.originX + i, run.row + 1)) << i;
        }
    }
    EXPECT_TRUE(isInk(window, 447, 296));
    EXPECT_FALSE(isInk(window, 448, 296));
    EXPECT_EQ(strayInk(window, {0, 0, 191, kRasterHeight}, {}), 0);
    EXPECT_EQ(strayInk(window, {448, 0, kRasterWidth, kRasterHeight}, {}), 0);
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, 132}, {}), 0);
}

TEST_F(ScreenCurves, TwentyLagBarsStandAtTheirColumnsFromTheZeroRow) {
    // The straddling axis of yMin = -0.5, yMax = 1: rows per unit 174 / 1.85 = 94.05.
    scale.yTop = 1.2;
    scale.yBottom = -0.65;
    frame.originY = 245;
    RealVector r{};
    r[0] = 1;  // lag 0 has no bar
    for (int k = 1; k <= 20; ++k) r[k] = k % 2 == 0 ? 0.5 : -0.25;
    r[21] = 1;  // beyond n: no bar
    drawOrdinateBars(window, 20, scale, frame, r);
    EXPECT_EQ(window.thickness, 1);
    // 191 + rnd(256 k / 21), k = 1..20.
    const int columns[] = {203, 215, 228, 240, 252, 264, 276, 289, 301, 313,
                           325, 337, 349, 362, 374, 386, 398, 410, 423, 435};
    std::vector<PixelBox> bars;
    for (int k = 1; k <= 20; ++k) {
        const int x = columns[k - 1];
        const int tip = k % 2 == 0 ? 245 - 47 : 245 + 24;
        const int mid = (245 + tip) / 2;
        for (int dx : {-1, 0, 1}) EXPECT_TRUE(isInk(window, x + dx, mid)) << k;
        EXPECT_FALSE(isInk(window, x - 2, mid)) << k;
        EXPECT_FALSE(isInk(window, x + 2, mid)) << k;
        EXPECT_TRUE(isInk(window, x, tip)) << k;
        EXPECT_TRUE(isInk(window, x, 245)) << k;
        bars.push_back({x - 1, std::min(tip, 245), x + 2, std::max(tip, 245) + 1});
    }
    EXPECT_EQ(strayInk(window, kWholeWindow, bars), 0);
}

TEST_F(ScreenCurves, BarsOfANarrowBandStartBelowTheFrame) {
    // lo = 0.75, hi = 1.04: 600 rows per unit, ordinate 0 at row 306 + 450.
    scale.yTop = 1.04;
    scale.yBottom = 0.75;
    frame.originY = 756;
    RealVector r{};
    r[1] = 0.9;
    drawOrdinateBars(window, 1, scale, frame, r);
    EXPECT_TRUE(isInk(window, 319, 479));
    EXPECT_TRUE(isInk(window, 319, 216));
    EXPECT_FALSE(isInk(window, 319, 215));
}

TEST_F(ScreenCurves, TheBandLimitedCurveAndLineEndAtTheBandLimit) {
    const struct {
        double degrees;
        int columns;  // rnd(256 degrees / 180)
    } cases[] = {{180, 256}, {90, 128}, {60, 85},        {45, 64},
                 {36, 51},   {30, 43},  {180.0 / 7, 37}, {22.5, 32}};
    for (const auto& c : cases) {
        SetUp();
        ArmaModel model;
        model.bandLimitDegrees = c.degrees;
        scale.yTop = 1.2;
        scale.yBottom = 0;
        values.fill(0.6);  // row rnd(306 - 174 x 0.6 / 1.2) = 219
        drawBandLimitedCurve(window, model, scale, frame, values);
        EXPECT_TRUE(isInk(window, 191, 219)) << c.degrees;
        EXPECT_TRUE(isInk(window, 191 + c.columns, 219)) << c.degrees;
        EXPECT_FALSE(isInk(window, 192 + c.columns, 219)) << c.degrees;
        EXPECT_FALSE(isInk(window, 191 + c.columns / 2, 218)) << c.degrees;

        SetUp();
        drawBandLimitLine(window, frame, model);
        const int x = 191 + c.columns;
        EXPECT_TRUE(isInk(window, x, 132)) << c.degrees;
        EXPECT_TRUE(isInk(window, x, 306)) << c.degrees;
        EXPECT_EQ(strayInk(window, kWholeWindow, {{x, 132, x + 1, 307}}), 0) << c.degrees;
    }
}

TEST_F(ScreenCurves, TheBandLimitedCurveRoundsTheWholeRow) {
    ArmaModel model;
    model.bandLimitDegrees = 90;
    scale.yTop = 174;
    scale.yBottom = 0;
    frame.y1 = 131;  // H stays 174, the bottom row is odd: rnd(305 - 2.5) = 302, where
    frame.y2 = 305;  // 305 - rnd(2.5) would give 303
    values.fill(2.5);
    drawBandLimitedCurve(window, model, scale, frame, values);
    expectOnlyRow(250, 302);
}

TEST_F(ScreenCurves, TheNoiseLevelCrossesTheFrameAtItsSpectralDensity) {
    ArmaModel model;
    model.noiseVariance = 0.5;
    scale.yTop = 0.2;
    scale.yBottom = 0;
    drawNoiseLevel(window, model, scale, frame);
    // 174 x 0.5 / (2 pi) / 0.2 = 69.2 rows above the bottom edge.
    expectOnlyRow(300, 237);
    EXPECT_EQ(strayInk(window, kWholeWindow, {{191, 237, 448, 238}}), 0);
    EXPECT_TRUE(isInk(window, 191, 237));
    EXPECT_TRUE(isInk(window, 447, 237));
}

}  // namespace
}  // namespace kaldervine
