// The band-limited spectrum, band-limit line and noise level of the misspecified-spectrum
// figure, at every sampling rate.
#include "files/sampled_spectrum_figure.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <vector>

#include "files/figure_checks.h"
#include "numerics/process/arma_spectrum.h"

namespace kaldervine {
namespace {

using testing::linesOf;

using testing::postscriptFrameForHeight;

// The PostScript text of the figure's parts is checked against numbers worked out for a frame 256
// wide and 170 high. A model made by sampledAt and a PlotScale go into a writer, which adds to a
// string; linesOf and wordsOf then take that string apart to check its layout. The curve is tested
// at rates 1 to 8 together with the band-limit line, and once more with heights beyond the frame;
// the noise level has its own test.
std::size_t wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::size_t count = 0;
    for (std::string word; in >> word;) ++count;
    return count;
}

ArmaModel sampledAt(std::int16_t rate) {
    ArmaModel model;
    model.sampleRate = rate;
    model.bandLimitDegrees = 180.0 / rate;
    return model;
}

TEST(BandLimitedCurve, CountsAndStepsFollowTheSamplingRate) {
    // Here n is 256 / rate rounded to a whole abscissa, g the number of steps in each unit and c =
    // n x g the number of heights. Rate 5 gives 51.2, so n = 51, g = 4 and c = 204, each step
    // being 0.25. The band-limit line keeps the unrounded 51.20.
    const struct {
        std::int16_t rate, n, g, c;
        const char* abscissaLine;
        const char* start;
        const char* loop;
        const char* bandX;
    } cases[] = {
        {1, 256, 1, 256, "/abscissa 256 def", "256.00 85.00 moveto",
         "256 {/abscissa abscissa 1.00 sub", "256.00"},
        {2, 128, 1, 128, "/abscissa 128 def", "128.00 85.00 moveto",
         "128 {/abscissa abscissa 1.00 sub", "128.00"},
        {3, 85, 2, 170, "/abscissa  85 def", "85.00 85.00 moveto",
         "170 {/abscissa abscissa 0.50 sub", "85.33"},
        {4, 64, 2, 128, "/abscissa  64 def", "64.00 85.00 moveto",
         "128 {/abscissa abscissa 0.50 sub", "64.00"},
        {5, 51, 4, 204, "/abscissa  51 def", "51.00 85.00 moveto",
         "204 {/abscissa abscissa 0.25 sub", "51.20"},
        {6, 43, 4, 172, "/abscissa  43 def", "43.00 85.00 moveto",
         "172 {/abscissa abscissa 0.25 sub", "42.67"},
        {7, 37, 4, 148, "/abscissa  37 def", "37.00 85.00 moveto",
         "148 {/abscissa abscissa 0.25 sub", "36.57"},
        {8, 32, 4, 128, "/abscissa  32 def", "32.00 85.00 moveto",
         "128 {/abscissa abscissa 0.25 sub", "32.00"},
    };
    PageLayout frame = postscriptFrameForHeight(6.0);
    for (const auto& c : cases) {
        ArmaModel model = sampledAt(c.rate);
        EXPECT_EQ(printRefinement(model.bandLimitDegrees), c.g) << c.rate;
        EXPECT_EQ(bandLimitAbscissa(frame, model.bandLimitDegrees), c.n) << c.rate;

        PlotScale scale;
        scale.yTop = 2.0;
        scale.count = c.c;
        OrdinateVector values{};
        // Every height is half of yTop, so the curve starts at 85, half of the frame's 170.
        values.fill(1.0);
        std::string file;
        writeBandLimitedCurve(file, model, scale, values, frame);
        std::vector<std::string> l = linesOf(file);
        // Heights are written eight to a line, rounded up: 170 heights take 22 lines, the last
        // holding 2. Three lines come before them and two after, the loop and the stroke.
        std::size_t heightLines = static_cast<std::size_t>((c.c + 7) / 8);
        ASSERT_EQ(l.size(), 3 + heightLines + 2) << c.rate;
        EXPECT_EQ(l[1], c.abscissaLine);
        EXPECT_EQ(l[2], c.start);
        EXPECT_EQ(wordsOf(l[3]), 8u) << c.rate;
        std::size_t last = c.c % 8 == 0 ? 8 : static_cast<std::size_t>(c.c % 8);
        EXPECT_EQ(wordsOf(l[2 + heightLines]), last) << c.rate;
        EXPECT_EQ(l[3 + heightLines], std::string(c.loop) + " def abscissa exch lineto} repeat");
        EXPECT_EQ(l.back(), "stroke");

        std::string band;
        writeBandLimitLine(band, frame, model);
        EXPECT_EQ(band, std::string("0.5 setlinewidth\nnewpath\n") + c.bandX + " 0.00 moveto\n" +
                            c.bandX + " 170.00 lineto\nstroke\n");
    }
}

TEST(BandLimitedCurve, HeightsAreNotLimitedToTheFrame) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    frame.originY = 5;
    ArmaModel model = sampledAt(3);
    PlotScale scale;
    scale.yTop = 1.0;
    scale.count = 170;
    OrdinateVector values{};
    values[0] = 3.0;
    values[1] = -0.1;
    std::string file;
    writeBandLimitedCurve(file, model, scale, values, frame);
    // The first two heights are 5 + 3 x 170 = 515 and 5 - 0.1 x 170 = -12, so neither is cut off
    // at the frame; zero lands on the origin at 5.
    EXPECT_EQ(linesOf(file)[3], "515.00 -12.00 5.00 5.00 5.00 5.00 5.00 5.00");
}

TEST(NoiseLevel, ADashedLineAtTheWhiteNoiseDensity) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    ArmaModel model = sampledAt(2);
    model.contaminated = true;
    model.noiseVariance = std::numbers::pi;  // density 1/2, half of yTop
    PlotScale scale;
    scale.yTop = 1.0;
    std::string file;
    // The line stands at 85 and runs across all 256 units even though the rate is 2. The dash
    // pattern is cleared at the end so that it does not carry over to later strokes.
    writeNoiseLevel(file, model, scale, frame);
    EXPECT_EQ(file,
              "newpath\n [ 4 2 ] 0 setdash \n0.00 85.00 moveto\n256.00 85.00 lineto\nstroke\n"
              " [] 0 setdash \n");
}

}  // namespace
}  // namespace kaldervine
