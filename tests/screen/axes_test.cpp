// The scales of the screen figures on the 6 cm frame (256 x 174 pixels) centred in the
// 640 x 480 window: labels and ticks at their pixels, the stored ranges and origins.
#include "screen/axes.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "geometry/axis_titles.h"
#include "screen/raster_probe.h"

namespace kaldervine {
namespace {

using testing::isInk;
using testing::PixelBox;
using testing::strayInk;
using testing::textAt;
using testing::textBox;

constexpr double kTight = 1e-12;

struct Label {
    const char* text;
    int at;  // tick row for the vertical axis, tick column for the horizontal one
};

class ScreenAxes : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::openFigureWindow(window);
        frame = testing::centredSixCentimetreFrame();
    }

    // Where the axis titles stand: the ordinate's above the top left corner, its left end
    // where a four-character label begins; the abscissa's centred 36 rows below the frame.
    PixelBox ordinateTitleBox(std::string_view title) const {
        return textBox(title, frame.x1 - 47, frame.y1 - 16);
    }
    PixelBox abscissaTitleBox(std::string_view title) const {
        return textBox(title, (frame.x1 + frame.x2) / 2 - 4 * static_cast<int>(title.size()),
                       frame.y2 + 36);
    }
    std::vector<PixelBox> titleBoxes() const {
        return {ordinateTitleBox(kAutocorrelationTitle), ordinateTitleBox(kDensityTitle),
                abscissaTitleBox(kLagTitle), abscissaTitleBox(kFrequencyTitle)};
    }

    // Vertical-axis labels end 15 pixels left of the frame, centred on their tick (their top 4
    // rows above it); each tick runs 5 pixels into the frame on its row and on no other. The
    // margin holds nothing else but the ordinate's title.
    void expectVerticalLabels(const std::vector<Label>& labels) {
        std::vector<PixelBox> boxes = titleBoxes();
        for (const Label& label : labels) {
            const std::string text = label.text;
            const int x = frame.x1 - (8 * static_cast<int>(text.size()) + 15);
            EXPECT_TRUE(textAt(window, text, x, label.at - 4)) << "row " << label.at;
            boxes.push_back(textBox(text, x, label.at - 4));
            EXPECT_TRUE(isInk(window, frame.x1 + 3, label.at)) << text;
            if (label.at - 1 != frame.y1) {
                EXPECT_FALSE(isInk(window, frame.x1 + 3, label.at - 1)) << text;
            }
            if (label.at + 1 != frame.y2) {
                EXPECT_FALSE(isInk(window, frame.x1 + 3, label.at + 1)) << text;
            }
        }
        EXPECT_EQ(strayInk(window, {0, 0, frame.x1, frame.y2 + 13}, boxes), 0);
    }

    // Horizontal-axis labels centred on their ticks 20 rows below the frame; ticks 5 pixels up;
    // below them the abscissa's title. Left of x1 - 8 lies the vertical axis's "0".
    void expectHorizontalLabels(const std::vector<Label>& labels) {
        std::vector<PixelBox> boxes = titleBoxes();
        for (const Label& label : labels) {
            const std::string text = label.text;
            const int x = label.at - 4 * static_cast<int>(text.size());
            EXPECT_TRUE(textAt(window, text, x, frame.y2 + 20)) << "column " << label.at;
            boxes.push_back(textBox(text, x, frame.y2 + 20));
        }
        EXPECT_EQ(
            strayInk(window, {frame.x1 - 8, frame.y2 + 1, kRasterWidth, kRasterHeight}, boxes), 0);
    }

    void expectTickColumns(const std::vector<int>& columns) {
        for (int x : columns) {
            EXPECT_TRUE(isInk(window, x, frame.y2 - 5)) << x;
            EXPECT_FALSE(isInk(window, x, frame.y2 - 6)) << x;
            EXPECT_FALSE(isInk(window, x - 1, frame.y2 - 3)) << x;
            EXPECT_FALSE(isInk(window, x + 1, frame.y2 - 3)) << x;
        }
    }

    RasterWindow window;
    PageLayout frame;
    PlotScale scale;
};

TEST_F(ScreenAxes, WhiteNoiseAutocorrelationsRunFromZeroToOneInQuarters) {
    scale.xMax = 21;  // 20 lags
    scale.yMax = 1;
    scale.yMin = 0;
    drawAxes(window, scale, frame);
    EXPECT_DOUBLE_EQ(scale.yTop, 1.2);
    EXPECT_EQ(scale.yBottom, 0.0);
    EXPECT_EQ(scale.xLeft, 0.0);
    EXPECT_EQ(scale.xRight, 21.0);
    EXPECT_EQ(frame.originX, 191);
    EXPECT_EQ(frame.originY, 306);
    // 174 / 1.2 x 0.25 = 36.25 pixels a step: 1.25 would exceed 1.2 and has no label.
    expectVerticalLabels({{"0", 306}, {"0.25", 270}, {"0.5", 234}, {"0.75", 197}, {"1", 161}});
    // Step 5 of 21 lags: 60.95 pixels.
    expectHorizontalLabels({{"0", 191}, {"5", 252}, {"10", 313}, {"15", 374}, {"20", 435}});
    expectTickColumns({252, 313, 374, 435});
}

TEST_F(ScreenAxes, AStraddlingRangeHasAZeroLineWithTicksBothWays) {
    scale.xMax = 21;
    scale.yMax = 1;
    scale.yMin = -0.5;
    drawAxes(window, scale, frame);
    EXPECT_DOUBLE_EQ(scale.yTop, 1.2);
    EXPECT_DOUBLE_EQ(scale.yBottom, -0.65);
    EXPECT_EQ(frame.originY, 306 - 61);
    const int zero = frame.originY;
    for (int x : {int{frame.x1}, 300, int{frame.x2}}) EXPECT_TRUE(isInk(window, x, zero)) << x;
    EXPECT_FALSE(isInk(window, 300, zero - 1));
    EXPECT_FALSE(isInk(window, 300, zero + 1));
    // 0.25 / 1.2 x 113 = 23.54 pixels a step, up and down from the zero line.
    expectVerticalLabels({{"0", zero},
                          {"0.25", zero - 24},
                          {"0.5", zero - 47},
                          {"0.75", zero - 71},
                          {"1", zero - 94},
                          {"-0.25", zero + 24},
                          {"-0.5", zero + 47}});
}

TEST_F(ScreenAxes, AMostlyNegativeRangeTakesItsStepFromTheLowerSide) {
    scale.xMax = 21;
    scale.yMax = 1;
    scale.yMin = -1.5;
    drawAxes(window, scale, frame);
    // lo = 1.2 x -1.5 = -1.8, hi = 1 + 0.25 = 1.25; zero row 306 + rnd(174 x -1.8 / 3.05).
    EXPECT_DOUBLE_EQ(scale.yBottom, -1.8);
    EXPECT_DOUBLE_EQ(scale.yTop, 1.25);
    EXPECT_EQ(frame.originY, 306 - 103);
    // Step niceTickStep(1.8) = 0.5, spaced 0.5 / 1.8 x 103 = 28.61 pixels.
    const int zero = frame.originY;
    expectVerticalLabels({{"0", zero},
                          {"0.5", zero - 29},
                          {"1", zero - 57},
                          {"-0.5", zero + 29},
                          {"-1", zero + 57},
                          {"-1.5", zero + 86}});
}

TEST_F(ScreenAxes, ANarrowBandAwayFromZeroPutsOrdinateZeroBelowTheFrame) {
    scale.xMax = 21;
    scale.yMax = 1;
    scale.yMin = 0.8;
    drawAxes(window, scale, frame);
    // lo = 0.76 lowered to 0.75 (step 0.05), hi = 1.04: 30 pixels a step.
    EXPECT_NEAR(scale.yBottom, 0.75, kTight);
    EXPECT_NEAR(scale.yTop, 1.04, kTight);
    EXPECT_EQ(frame.originY, 306 + 450);
    expectVerticalLabels(
        {{"0.75", 306}, {"0.8", 276}, {"0.85", 246}, {"0.9", 216}, {"0.95", 186}, {"1", 156}});
}

TEST_F(ScreenAxes, UnitWhiteNoiseSpectrumIsLabelledInTwentieths) {
    scale.xMax = std::numbers::pi;
    scale.yMax = 1 / (2 * std::numbers::pi);
    scale.yMin = 0.1;  // not consulted: the spectral axis starts at 0
    drawSpectrumAxes(window, scale, frame);
    drawFrequencyLabels(window, frame);
    EXPECT_DOUBLE_EQ(scale.yTop, 1.2 * scale.yMax);
    EXPECT_EQ(scale.yBottom, 0.0);
    EXPECT_EQ(scale.xLeft, 0.0);
    EXPECT_EQ(scale.xRight, std::numbers::pi);
    EXPECT_EQ(frame.originX, 191);
    EXPECT_EQ(frame.originY, 306);
    // 174 / 0.19099 x 0.05 = 45.55 pixels a step.
    expectVerticalLabels({{"0", 306}, {"0.05", 260}, {"0.1", 215}, {"0.15", 169}});
    std::vector<PixelBox> boxes = {abscissaTitleBox(kFrequencyTitle)};
    const struct {
        const char* text;
        int x;
    } labels[] = {{"0", 189}, {"\x80/4", 247}, {"\x80/2", 311}, {"3\x80/4", 371}, {"\x80", 445}};
    for (const auto& label : labels) {
        EXPECT_TRUE(textAt(window, label.text, label.x, 326)) << label.text;
        boxes.push_back(textBox(label.text, label.x, 326));
    }
    // pi is the font's pi glyph, no longer the letter p standing in for it.
    EXPECT_FALSE(textAt(window, "p/2", 311, 326));
    EXPECT_FALSE(textAt(window, "p", 445, 326));
    EXPECT_EQ(strayInk(window, {frame.x1 - 8, frame.y2 + 1, kRasterWidth, kRasterHeight}, boxes),
              0);
    expectTickColumns({255, 319, 383});
}

TEST_F(ScreenAxes, TheFrameIsDrawnOnItsCorners) {
    scale.xMax = std::numbers::pi;
    scale.yMax = 1;
    drawSpectrumAxes(window, scale, frame);
    for (int x : {int{frame.x1}, 300, int{frame.x2}}) {
        EXPECT_TRUE(isInk(window, x, frame.y1)) << x;
        EXPECT_TRUE(isInk(window, x, frame.y2)) << x;
    }
    EXPECT_FALSE(isInk(window, 300, frame.y1 - 1));
    EXPECT_FALSE(isInk(window, 300, frame.y1 + 1));
    EXPECT_FALSE(isInk(window, frame.x2 + 1, 200));
    EXPECT_TRUE(isInk(window, frame.x2, 200));
}

// The titles name each axis with its unit: lags and autocorrelations, frequencies and
// densities; a frame too near the window's top leaves the ordinate's title out.
TEST_F(ScreenAxes, TheAxesCarryTheirTitles) {
    PlotScale lags;
    lags.xMax = 21;
    lags.yMax = 1;
    drawAxes(window, lags, frame);
    EXPECT_TRUE(textAt(window, kAutocorrelationTitle, frame.x1 - 47, frame.y1 - 16));
    const int lagX = (frame.x1 + frame.x2) / 2 - 4 * static_cast<int>(kLagTitle.size());
    EXPECT_TRUE(textAt(window, kLagTitle, lagX, frame.y2 + 36));

    SetUp();
    PlotScale spectrum;
    spectrum.xMax = std::numbers::pi;
    spectrum.yMax = 1;
    drawSpectrumAxes(window, spectrum, frame);
    drawFrequencyLabels(window, frame);
    EXPECT_TRUE(textAt(window, kDensityTitle, frame.x1 - 47, frame.y1 - 16));
    const int frequencyX = (frame.x1 + frame.x2) / 2 - 4 * static_cast<int>(kFrequencyTitle.size());
    EXPECT_TRUE(textAt(window, kFrequencyTitle, frequencyX, frame.y2 + 36));

    SetUp();
    frame.y1 = 30;
    drawSpectrumAxes(window, spectrum, frame);
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, frame.y1}, {}), 0);
}

TEST(DrawTicks, ADownwardRunEndsOnTheMagnitudeOfItsLastValue) {
    RasterWindow window;
    testing::openFigureWindow(window);
    // From row 200 down in steps of 10 pixels: 0, -1, -2; -3 lies beyond |-2.5|.
    drawTicks(window, 100, 200, "yAxis", -1, 0, -2.5, -10);
    std::vector<PixelBox> boxes;
    for (const Label& label : std::vector<Label>{{"0", 200}, {"-1", 210}, {"-2", 220}}) {
        const std::string text = label.text;
        const int x = 100 - (8 * static_cast<int>(text.size()) + 15);
        EXPECT_TRUE(textAt(window, text, x, label.at - 4));
        EXPECT_TRUE(isInk(window, 105, label.at));
        EXPECT_FALSE(isInk(window, 106, label.at));
        boxes.push_back(textBox(text, x, label.at - 4));
        boxes.push_back({100, label.at, 106, label.at + 1});
    }
    EXPECT_EQ(strayInk(window, {0, 0, kRasterWidth, kRasterHeight}, boxes), 0);
}

TEST(ScaleFromData, ScansTheFirstCountValuesOnly) {
    OrdinateVector values{};
    values[0] = 1;
    values[10] = -0.5;
    values[255] = 0.25;
    values[256] = 7;  // the 257th value of a continuous curve: outside the scan
    PlotScale scale;
    scale.count = 256;
    scaleFromData(scale, values);
    EXPECT_EQ(scale.yMax, 1.0);
    EXPECT_EQ(scale.yMin, -0.5);
    EXPECT_DOUBLE_EQ(scale.yTop, 1.3);
    EXPECT_DOUBLE_EQ(scale.yBottom, -0.8);
    EXPECT_EQ(scale.xMin, 0.0);
    EXPECT_EQ(scale.xMax, 255.0);
    EXPECT_EQ(scale.xLeft, 0.0);
    EXPECT_EQ(scale.xRight, 255.0);
}

}  // namespace
}  // namespace kaldervine
