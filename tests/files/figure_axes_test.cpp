// The axes of the figure files: ranges, tick runs and label positions, and the fields they
// leave for the curves.
#include "files/figure_axes.h"

#include <gtest/gtest.h>

#include <numbers>

#include "files/figure_checks.h"

namespace kaldervine {
namespace {

using testing::postscriptFrameForHeight;

// These tests hold the axis writers to their exact PostScript text and to the values they leave
// behind. Each test of a whole axis passes a PlotScale with the data's range and a PageLayout; the
// writer appends the frame and labels to a string, then fills the scale's final limits and the
// frame's origin for the curves that follow. The expected texts are compared down to their spaces,
// so a change of number format fails as surely as a wrong position. Computed limits are compared
// within this tolerance, and limits taken over unchanged are compared exactly.
constexpr double kTight = 1e-12;

// Sets only what a caller knows before the axes are written. xLeft, xRight, yTop and yBottom are
// left for writeAxes to fill, and the tests read them afterwards.
PlotScale autocorrelationScale(double yMin, double yMax, double xMax) {
    PlotScale scale;
    scale.count = 256;
    scale.xMax = xMax;
    scale.yMin = yMin;
    scale.yMax = yMax;
    return scale;
}

// The frame is 256 points wide and 170 high, since 6 cm is 170.08 points. A test with another
// height can't share this text.
const char* const kFrameLines =
    "/Symbol findfont\n"
    "10 scalefont  setfont\n"
    " 0.00   0.00  moveto\n"
    " 0.00  170.00  lineto\n"
    "256.00  170.00  lineto\n"
    "256.00   0.00  lineto\n"
    "closepath\n"
    "stroke\n"
    "newpath\n";

// With xMax 21 a lag takes 256 / 21 = 12.19 points, so a step of 5 lags is 60.95 points. The run
// ends at 20, because 25 would lie beyond 21.
const char* const kTwentyLags =
    " 0.00   0.00  (0) showxhatch\n"
    "60.95   0.00  (5) showxhatch\n"
    "121.90   0.00  (10) showxhatch\n"
    "182.86   0.00  (15) showxhatch\n"
    "243.81   0.00  (20) showxhatch\n"
    "stroke\n";

// The range becomes -0.65 to 1.2, 1.85 high, so zero lies at 0.65 x 170 / 1.85 = 59.73 points and
// a step of 0.25 takes 22.97. Both runs start from zero, which is why its label appears twice.
// They end at 1 and -0.5, as 1.25 and -0.75 fall outside the limits.
TEST(WriteAxes, ARangeStraddlingZeroGetsTheZeroLineAndTwoRunsFromIt) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    PlotScale scale = autocorrelationScale(-0.5, 1.0, 21.0);
    std::string file;
    writeAxes(file, scale, frame);
    EXPECT_EQ(file, std::string(kFrameLines) +
                        " 0.00  59.73  moveto\n"
                        "256.00  59.73  lineto\n"
                        " 0.00  59.73  (0) showyhatch\n"
                        " 0.00  82.70  (0.25) showyhatch\n"
                        " 0.00  105.68  (0.5) showyhatch\n"
                        " 0.00  128.65  (0.75) showyhatch\n"
                        " 0.00  151.62  (1) showyhatch\n"
                        " 0.00  59.73  (0) showyhatch\n"
                        " 0.00  36.76  (-0.25) showyhatch\n"
                        " 0.00  13.78  (-0.5) showyhatch\n"
                        "stroke\n"
                        "newpath\n" +
                        kTwentyLags);
    EXPECT_NEAR(scale.yTop, 1.2, kTight);
    EXPECT_NEAR(scale.yBottom, -0.65, kTight);
    EXPECT_EQ(scale.xLeft, 0.0);
    EXPECT_EQ(scale.xRight, 21.0);
    EXPECT_EQ(frame.originX, 0);
    // The origin is kept in whole points: 59.73 becomes 60, while the labels keep their two
    // decimals.
    EXPECT_EQ(frame.originY, 60);
}

TEST(WriteAxes, ALongerNegativeSideChoosesTheStepBelowZero) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    PlotScale scale = autocorrelationScale(-1.0, 0.5, 10.0);
    std::string file;
    writeAxes(file, scale, frame);
    // lo = -1.2, hi = 0.65, y0 = 1.2 x 170 / 1.85, step 0.25 counted on the lower side.
    EXPECT_NEAR(scale.yBottom, -1.2, kTight);
    EXPECT_NEAR(scale.yTop, 0.65, kTight);
    EXPECT_EQ(frame.originY, 110);
    EXPECT_NE(file.find(" 0.00  110.27  (0) showyhatch\n 0.00  133.24  (0.25) showyhatch\n"),
              std::string::npos);
    EXPECT_NE(file.find(" 0.00  110.27  (0) showyhatch\n 0.00  87.30  (-0.25) showyhatch\n"),
              std::string::npos);
    // Four steps of 22.97 below 110.27 give 18.38. The next label, -1.25, would pass the limit of
    // -1.2, so stroke follows at once.
    EXPECT_NE(file.find(" 0.00  18.38  (-1) showyhatch\nstroke\n"), std::string::npos);
}

// A minimum of exactly zero doesn't count as straddling: there is one run upward from the bottom
// edge, and no separate zero line or second run.
TEST(WriteAxes, WhiteNoiseAutocorrelationsRunFromZeroTo1Point2) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    PlotScale scale = autocorrelationScale(0.0, 1.0, 21.0);
    std::string file;
    writeAxes(file, scale, frame);
    // p = 170 / 1.2 x 0.25
    EXPECT_EQ(file, std::string(kFrameLines) +
                        " 0.00   0.00  (0) showyhatch\n"
                        " 0.00  35.42  (0.25) showyhatch\n"
                        " 0.00  70.83  (0.5) showyhatch\n"
                        " 0.00  106.25  (0.75) showyhatch\n"
                        " 0.00  141.67  (1) showyhatch\n"
                        "stroke\n"
                        "newpath\n" +
                        kTwentyLags);
    EXPECT_NEAR(scale.yTop, 1.2, kTight);
    EXPECT_EQ(scale.yBottom, 0.0);
    EXPECT_EQ(frame.originY, 0);
}

// When the range excludes zero, the labels start from the lower limit instead, here 0.75. The
// origin still marks where the value zero would lie, so it's negative and far outside the frame.
TEST(WriteAxes, ANarrowBandAwayFromZeroPutsTheOriginFarBelowTheFrame) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    PlotScale scale = autocorrelationScale(0.8, 1.0, 21.0);
    std::string file;
    writeAxes(file, scale, frame);
    EXPECT_NEAR(scale.yBottom, 0.75, kTight);
    EXPECT_NEAR(scale.yTop, 1.04, kTight);
    // y0 = -170 x 0.75 / 0.29
    EXPECT_EQ(frame.originY, -440);
    // The step is 0.05, which takes 170 x 0.05 / 0.29 = 29.31 points.
    EXPECT_NE(file.find(" 0.00   0.00  (0.75) showyhatch\n 0.00  29.31  (0.8) showyhatch\n"),
              std::string::npos);
    EXPECT_NE(file.find(" 0.00  146.55  (1) showyhatch\nstroke\n"), std::string::npos);
    // 1.05 lies above the upper limit of 1.04, so the run must end at 1.
    EXPECT_EQ(file.find("(1.05)"), std::string::npos);
}

// The upper limit is 1.2 / (2 pi) = 0.191, so labels run to 0.15 and 0.2 is left out. The frame's
// corners are written as whole numbers here, unlike those of writeAxes, and no frequency labels
// appear: they come from a separate call.
TEST(WriteSpectrumAxes, AWhiteNoiseSpectrumGetsFourLabelsFromZero) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    PlotScale scale;
    scale.xMax = std::numbers::pi;
    scale.yMin = 0.3;  // not consulted: a spectral axis starts at 0
    scale.yMax = 1.0 / (2.0 * std::numbers::pi);
    std::string file;
    writeSpectrumAxes(file, scale, frame);
    // hi = 1.2 / (2 pi), step 0.05, p = 170 x 0.05 / hi = 44.51
    EXPECT_EQ(file,
              "/Symbol findfont\n"
              "10 scalefont  setfont\n"
              " 0   0  moveto\n"
              " 0  170  lineto\n"
              "256  170  lineto\n"
              "256    0  lineto\n"
              "closepath\n"
              "stroke\n"
              "newpath\n"
              "0.00  0.00  (0) showyhatch\n"
              "0.00  44.51  (0.05) showyhatch\n"
              "0.00  89.01  (0.1) showyhatch\n"
              "0.00  133.52  (0.15) showyhatch\n"
              "stroke\n"
              "newpath\n");
    EXPECT_NEAR(scale.yTop, 1.2 / (2.0 * std::numbers::pi), kTight);
    EXPECT_EQ(scale.yBottom, 0.0);
    EXPECT_EQ(scale.xRight, std::numbers::pi);
    EXPECT_EQ(frame.originX, 0);
    EXPECT_EQ(frame.originY, 0);
}

// The letter p prints as the Greek pi, because the axes select the Symbol font. The labels stand
// 256 / 4 = 64 points apart on the bottom edge, so the frame's height doesn't enter.
TEST(WriteFrequencyLabels, FiveLabelsAtTheQuartersOfTheFrame) {
    PageLayout frame = postscriptFrameForHeight(3.0);
    std::string file;
    writeFrequencyLabels(file, frame);
    EXPECT_EQ(file,
              " 0.00   0.00  (0) showxhatch\n"
              "64.00   0.00  (p/4) showxhatch\n"
              "128.00   0.00  (p/2) showxhatch\n"
              "192.00   0.00  (3p/4) showxhatch\n"
              "256.00   0.00  (p) showxhatch\n"
              "stroke\n"
              "newpath\n");
}

// The step, the end and the spacing are all negative here. A plain test for a label not above the
// end would stop such a run before its first label, as 0 is above -1.2; comparing magnitudes keeps
// it going.
TEST(WriteTicks, RunsDownwardAndLeftwardEndOnMagnitudes) {
    std::string down;
    // Labels 0, -0.5 and -1 are written at 100, 80 and 60; -1.5 exceeds 1.2 in magnitude and ends
    // the run.
    writeTicks(down, "yAxis", 10.0, 100.0, -0.5, 0.0, -1.2, -20.0);
    EXPECT_EQ(down,
              "10.00  100.00  (0) showyhatch\n"
              "10.00  80.00  (-0.5) showyhatch\n"
              "10.00  60.00  (-1) showyhatch\n");
    std::string left;
    // The axis name selects both the operator and the coordinate that moves: here x falls by 12.5
    // while y stays at 5. A label equal to the end, -4, is still written.
    writeTicks(left, "xAxis", 100.0, 5.0, -2.0, 0.0, -4.0, -12.5);
    EXPECT_EQ(left,
              "100.00   5.00  (0) showxhatch\n"
              "87.50   5.00  (-2) showxhatch\n"
              "75.00   5.00  (-4) showxhatch\n");
    std::string spectrum;
    // The position is given in whole points but printed with two decimals. 3000 would pass the end
    // of 2500, so 2000 is the last label, and it's written without an exponent.
    writeSpectrumTicks(spectrum, 3, 4, 1000.0, 0.0, 2500.0, 10.0);
    EXPECT_EQ(spectrum,
              "3.00  4.00  (0) showyhatch\n"
              "3.00  14.00  (1000) showyhatch\n"
              "3.00  24.00  (2000) showyhatch\n");
}

}  // namespace
}  // namespace kaldervine
