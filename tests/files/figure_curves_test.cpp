// Curves, level lines and ordinate bars of the figure files.
#include "files/figure_curves.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/figure_checks.h"

namespace kaldervine {
namespace {

using testing::linesOf;

using testing::postscriptFrameForHeight;

// The axes' results for a frame 170 points high: ordinates 0..2 over the frame, origin 0.
struct CurveFixture : ::testing::Test {
    // With 2.0 at the top of 170 points, one unit of ordinate is 85 points, the factor behind the
    // expected heights below.
    PageLayout frame = postscriptFrameForHeight(6.0);
    PlotScale scale;
    CurveFixture() {
        scale.yTop = 2.0;
        scale.yBottom = 0.0;
    }
};

TEST_F(CurveFixture, TheHeightsFillThirtyTwoLinesOfEightAndOneLoopDrawsThem) {
    OrdinateVector values{};
    // There are 257 values: the last one, at abscissa 256, becomes the moveto, and the other 256
    // fill the 32 lines.
    for (int i = 0; i <= 256; ++i) values[static_cast<std::size_t>(i)] = i / 256.0;
    std::string file;
    writeCurve(file, scale, frame, values);
    std::vector<std::string> l = linesOf(file);
    ASSERT_EQ(l.size(), 3u + 32u + 2u);
    EXPECT_EQ(l[0], "newpath");
    EXPECT_EQ(l[1], "/abscissa 256 def");
    EXPECT_EQ(l[2], "256.00 85.00 moveto");
    // height of value i / 256 is 85 i / 256
    EXPECT_EQ(l[3], "0.00 0.33 0.66 1.00 1.33 1.66 1.99 2.32");
    // The last line starts at value 248, 85 * 248 / 256 = 82.34, and ends at value 255, 84.67.
    EXPECT_EQ(l[34], "82.34 82.68 83.01 83.34 83.67 84.00 84.34 84.67");
    // The heights wait on the PostScript stack, so the last one written is drawn first. That is
    // why abscissa counts down: 84.67 is met at 255 and 0.00 at 0.
    EXPECT_EQ(l[35], "256 {/abscissa abscissa 1 sub def abscissa exch lineto} repeat");
    EXPECT_EQ(l[36], "stroke");
}

TEST_F(CurveFixture, HeightsAboveTheFrameAreWrittenAtItsTopButNotTheStartingPoint) {
    OrdinateVector values{};
    values[0] = 2.5;    // 212.5 points, above y2 = 170
    values[1] = -0.5;   // below the frame: not limited
    values[7] = 2.0;    // exactly at the top
    values[256] = 3.0;  // the starting point
    std::string file;
    writeCurve(file, scale, frame, values);
    std::vector<std::string> l = linesOf(file);
    // 3.0 * 85 = 255, left above the frame's 170.
    EXPECT_EQ(l[2], "256.00 255.00 moveto");
    // 212.5 is cut to 170, while -0.5 * 85 = -42.5 passes through.
    EXPECT_EQ(l[3], "170.00 -42.50 0.00 0.00 0.00 0.00 0.00 170.00");
}

TEST_F(CurveFixture, TheLevelLineCrossesTheFrame) {
    frame.originY = 10;
    std::string file;
    writeLevelLine(file, scale, frame, 0.5);
    // The origin is added to the scaled value: 10 + 0.5 * 85 = 52.5, the same at both ends.
    EXPECT_EQ(file, "newpath\n  0  52.50  moveto\n256  52.50  lineto\nstroke\n");
}

TEST_F(CurveFixture, BarsStandOnTheOriginAtRoundedSharesOfTheWidth) {
    RealVector values{};
    for (int k = 1; k <= 20; ++k) values[static_cast<std::size_t>(k)] = 1.0 / k;
    std::string file;
    writeOrdinateBars(file, 20, scale, values, frame);
    std::vector<std::string> l = linesOf(file);
    ASSERT_EQ(l.size(), 2u + 40u + 1u);
    EXPECT_EQ(l[0], "newpath");
    EXPECT_EQ(l[1], "2.0 setlinewidth");
    EXPECT_EQ(l[2], "12.00    0  moveto");  // 256 / 21 = 12.19
    EXPECT_EQ(l[3], "12.00  85.00  lineto");
    EXPECT_EQ(l[4], "24.00    0  moveto");  // 24.38
    EXPECT_EQ(l[5], "24.00  42.50  lineto");
    EXPECT_EQ(l[2 * 10 + 0], "122.00    0  moveto");  // bar 10: 121.90
    EXPECT_EQ(l[2 * 20 + 0], "244.00    0  moveto");  // bar 20: 243.81
    EXPECT_EQ(l[2 * 20 + 1], "244.00   4.25  lineto");
    EXPECT_EQ(l.back(), "stroke");
}

TEST_F(CurveFixture, BarsStartFromAnOriginBelowTheFrame) {
    frame.originX = 0;
    frame.originY = -440;
    RealVector values{};
    values[1] = 0.9;
    std::string file;
    writeOrdinateBars(file, 1, scale, values, frame);
    // The single bar stands at 256 / 2 = 128 and rises from -440 by 0.9 * 85 = 76.5 to -363.5.
    EXPECT_EQ(file,
              "newpath\n2.0 setlinewidth\n128.00  -440  moveto\n128.00  -363.50  lineto\nstroke\n");
}

TEST_F(CurveFixture, NoBarsWriteOnlyThePathAndLineWidth) {
    RealVector values{};
    std::string file;
    writeOrdinateBars(file, 0, scale, values, frame);
    EXPECT_EQ(file, "newpath\n2.0 setlinewidth\nstroke\n");
}

}  // namespace
}  // namespace kaldervine
