// Whole ordinary figure files, plain and TeX, from synthetic ordinates: compared with their
// golden files, rendered by Ghostscript and read by plain TeX.
#include "files/figure_bodies.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "files/figure_axes.h"
#include "files/figure_checks.h"
#include "files/figure_frame.h"
#include "files/sampled_spectrum_figure.h"
#include "numerics/process/arma_spectrum.h"

namespace kaldervine {
namespace {

using testing::expectFigureRenders;
using testing::expectMatchesGolden;
using testing::postscriptFrameForHeight;

// The figures are assembled here from formulas, with no model fitted, so their text is the same on
// each run. A Body writes the axes and curves of one figure, and ordinaryFigure puts the header
// before it and the closing with caption after it, passing one frame through all three. The golden
// test compares each text with its stored file and then renders it; a further test looks inside
// the text for dashes and line widths. The last test proves that the rendering checks can fail.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Serves as the frame's width in points and as the last index of a curve: ordinates 0 to 256 are
// 257 values, hence the inclusive loops below.
constexpr int kWidth = 256;

// Spectral density of y(t) = phi y(t-1) + e(t) with var e = variance, at w radians.
double ar1Spectrum(double phi, double variance, double w) {
    return variance / kTwoPi / (1.0 + phi * phi - 2.0 * phi * std::cos(w));
}

// Turns a point of the frame into a lag: index 0 is lag 0, 128 is 10.5 and 256 is 21 when xMax is
// 21.
double lagAt(int j, double xMax) {
    return j * xMax / kWidth;
}

using Body = std::function<void(std::string&, PageLayout&)>;

// The order is that of the file: header, body, closing. The frame goes to the body by reference,
// because writing the axes sets its origin, and the closing then gets the same frame.
std::string ordinaryFigure(double centimetres, bool tex, std::int16_t number,
                           std::string_view caption, const Body& body) {
    PageLayout frame = postscriptFrameForHeight(centimetres);
    std::string file;
    writeFigureHeader(file, frame, tex);
    body(file, frame);
    writeFigureClosing(file, frame, caption, tex, number);
    return file;
}

PlotScale autocorrelationScale(double yMin) {
    PlotScale scale;
    scale.count = kWidth;
    // One lag more than is drawn keeps the last bar inside the frame, at 20 x 256 / 21 = 243.8
    // points.
    scale.xMax = 21.0;  // 20 lags
    scale.yMax = 1.0;
    scale.yMin = yMin;
    return scale;
}

// Autocorrelations 0.5^k as bars under the continuous curve 0.5^t.
void autocorrelationWithBars(std::string& file, PageLayout& frame) {
    PlotScale scale = autocorrelationScale(0.0);
    OrdinateVector curve{};
    for (int j = 0; j <= kWidth; ++j)
        curve[static_cast<std::size_t>(j)] = std::pow(0.5, lagAt(j, 21.0));
    RealVector bars{};
    // Bars are indexed by whole lags, 0 to 20, whereas the curve is indexed by points of the
    // frame. Both follow the same power of 0.5, so each bar should end on the curve.
    for (int k = 0; k <= 20; ++k) bars[static_cast<std::size_t>(k)] = std::pow(0.5, k);
    writeAutocorrelationBodyWithBars(file, scale, frame, curve, 20, bars);
}

// Two damped cosines: the range straddles zero.
void autocorrelationWithSecondCurve(std::string& file, PageLayout& frame) {
    OrdinateVector process{}, estimate{};
    // Starting at 0 keeps yMin from rising above zero, even for curves that are positive
    // throughout.
    double smallest = 0.0;
    for (int j = 0; j <= kWidth; ++j) {
        double t = lagAt(j, 21.0);
        auto i = static_cast<std::size_t>(j);
        // Near t = 4 the cosine is -1 and the process is about -0.66, which brings the axis with a
        // zero line and two runs of labels into the golden file.
        process[i] = std::pow(0.9, t) * std::cos(std::numbers::pi * t / 4.0);
        estimate[i] = std::pow(0.85, t) * std::cos(std::numbers::pi * t / 4.5);
        smallest = std::min({smallest, process[i], estimate[i]});
    }
    PlotScale scale = autocorrelationScale(smallest);
    writeAutocorrelationBodyWithCurve(file, scale, frame, process, estimate);
}

PlotScale spectrumScale(const OrdinateVector& values) {
    PlotScale scale;
    scale.count = kWidth;
    scale.xMax = std::numbers::pi;
    // The search covers ordinates 0 to 256, the ones the curve uses, so that further elements of
    // the vector, if it's longer, can't affect the range.
    scale.yMax = *std::max_element(values.begin(), values.begin() + kWidth + 1);
    scale.yMin = *std::min_element(values.begin(), values.begin() + kWidth + 1);
    return scale;
}

// The smallest and largest values are equal here. That does no harm, because a spectral axis
// starts at 0 and its height depends on yMax alone. The empty optional asks for no level line.
void whiteNoiseSpectrum(std::string& file, PageLayout& frame) {
    OrdinateVector values{};
    values.fill(1.0 / kTwoPi);
    PlotScale scale = spectrumScale(values);
    writeSpectrumBody(file, scale, frame, values, std::nullopt);
}

// AR(1) with phi = 0.5 contaminated by white noise of variance 0.5, with its level line.
void contaminatedSpectrum(std::string& file, PageLayout& frame) {
    OrdinateVector values{};
    for (int j = 0; j <= kWidth; ++j) {
        values[static_cast<std::size_t>(j)] =
            ar1Spectrum(0.5, 1.0, std::numbers::pi * j / kWidth) + 0.5 / kTwoPi;
    }
    PlotScale scale = spectrumScale(values);
    // The level 0.5 / (2 pi) = 0.080 is the same amount that was added to each ordinate, so the
    // line lies below the whole curve, whose minimum is about 0.150 at pi.
    writeSpectrumBody(file, scale, frame, values, 0.5 / kTwoPi);
}

// The AR(1) process with phi = 0.5 sampled `rate` times per unit: its spectrum squeezed into
// the band and raised by the rate, beside an estimated AR(1) with phi = 0.8.
Body misspecifiedSpectrum(std::int16_t rate, bool contaminated) {
    // Captures by value, because the returned function runs after the parameters of
    // misspecifiedSpectrum are gone.
    return [rate, contaminated](std::string& file, PageLayout& frame) {
        ArmaModel specified;
        specified.sampleRate = rate;
        specified.bandLimitDegrees = 180.0 / rate;
        specified.contaminated = contaminated;
        specified.noiseVariance = contaminated ? 0.3 : 0.0;
        // c is the last index of the band's ordinates, which may be spaced more finely than one a
        // point. It has to be positive, as it divides below.
        int c = bandLimitAbscissa(frame, specified.bandLimitDegrees) *
                printRefinement(specified.bandLimitDegrees);
        OrdinateVector band{}, estimate{};
        double noise = specified.noiseVariance / kTwoPi;
        for (int i = 0; i <= c; ++i) {
            // i / c runs from 0 to 1 over the band, so the process's full range 0 to pi is
            // squeezed into it. Multiplying by the rate keeps the area under the curve; the noise
            // is added after that and isn't raised.
            band[static_cast<std::size_t>(i)] =
                rate * ar1Spectrum(0.5, 1.0, std::numbers::pi * i / c) + noise;
        }
        for (int j = 0; j <= kWidth; ++j) {
            // Innovation variance 0.36 with phi = 0.8 gives an estimate of variance 0.36 / (1 -
            // 0.64) = 1. Its spectrum spans the whole frame, beyond the band limit too.
            estimate[static_cast<std::size_t>(j)] =
                ar1Spectrum(0.8, 0.36, std::numbers::pi * j / kWidth);
        }
        PlotScale scale = spectrumScale(estimate);
        // Either curve may be the higher. The estimate peaks at 9 / (2 pi) = 1.43; the process
        // reaches 0.64 at rate 1 but 1.91 at rate 3, and would leave the frame if only the
        // estimate set the scale.
        scale.yMax = std::max(scale.yMax, *std::max_element(band.begin(), band.begin() + c + 1));
        // Fills in the scale's limits and the frame's origin, so it must come before the curves,
        // which take both.
        writeSpectrumAxes(file, scale, frame);
        writeFrequencyLabels(file, frame);
        scale.count = static_cast<std::int16_t>(c);  // as the print spectrum leaves it
        writeMisspecifiedSpectrumCurves(file, specified, scale, frame, band, estimate);
    };
}

std::string comparisonCaption(bool contaminated) {
    return spectrumComparisonCaption(kEstimateLineInFile, contaminated);
}

// The name is both the golden file's name and the label in failure messages. Its extension has to
// agree with tex, which selects the form that is written and how it's rendered.
struct GoldenFigure {
    const char* name;
    bool tex;
    double centimetres;
    std::int16_t number;
    std::string caption;
    Body body;
};

TEST(FigureGoldens, EveryOrdinaryFigureInBothForms) {
    // The rates put the band limit in different places: at the right edge for rate 1, at 85.33 and
    // 51.2 points for 3 and 5, and for rate 4 at 64, exactly under the label of a quarter of pi.
    const GoldenFigure figures[] = {
        {"autocorrelation_bars.ps", false, 6.0, 1, std::string(kAutocovarianceCaption),
         autocorrelationWithBars},
        {"autocorrelation_bars.tex", true, 6.0, 1, std::string(kAutocovarianceCaption),
         autocorrelationWithBars},
        {"autocorrelation_two_curves.ps", false, 9.5, 2,
         autocorrelationComparisonCaption(kEstimateLineInFile), autocorrelationWithSecondCurve},
        {"autocorrelation_two_curves.tex", true, 9.5, 2,
         autocorrelationComparisonCaption(kEstimateLineInFile), autocorrelationWithSecondCurve},
        {"arma_spectrum.ps", false, 3.0, 3, std::string(kSpectrumCaption), whiteNoiseSpectrum},
        {"arma_spectrum.tex", true, 3.0, 3, std::string(kSpectrumCaption), whiteNoiseSpectrum},
        {"arma_spectrum_level_line.ps", false, 6.0, 4, std::string(kSpectrumCaption),
         contaminatedSpectrum},
        {"arma_spectrum_level_line.tex", true, 6.0, 4, std::string(kSpectrumCaption),
         contaminatedSpectrum},
        {"misspecified_rate1.ps", false, 6.0, 5, comparisonCaption(false),
         misspecifiedSpectrum(1, false)},
        {"misspecified_rate1_contaminated.tex", true, 6.0, 5, comparisonCaption(true),
         misspecifiedSpectrum(1, true)},
        {"misspecified_rate3.ps", false, 6.0, 6, comparisonCaption(false),
         misspecifiedSpectrum(3, false)},
        {"misspecified_rate3_contaminated.tex", true, 6.0, 6, comparisonCaption(true),
         misspecifiedSpectrum(3, true)},
        {"misspecified_rate4_contaminated.ps", false, 6.0, 7, comparisonCaption(true),
         misspecifiedSpectrum(4, true)},
        {"misspecified_rate4.tex", true, 6.0, 7, comparisonCaption(false),
         misspecifiedSpectrum(4, false)},
        {"misspecified_rate5_contaminated.ps", false, 6.0, 8, comparisonCaption(true),
         misspecifiedSpectrum(5, true)},
        {"misspecified_rate5.tex", true, 6.0, 8, comparisonCaption(false),
         misspecifiedSpectrum(5, false)},
    };
    for (const GoldenFigure& f : figures) {
        std::string text = ordinaryFigure(f.centimetres, f.tex, f.number, f.caption, f.body);
        // The two checks complement each other: the comparison catches any change of the text, and
        // the rendering catches a golden file that was itself stored broken.
        expectMatchesGolden(f.name, text);
        expectFigureRenders(text, f.tex, f.name);
    }
}

// The estimate's curve is dashed in every comparison, solid lines restored after it; only a
// contaminated process adds the noise level in its shorter dashes.
TEST(MisspecifiedSpectrumCurves, TheEstimateIsDashedAndOnlyAContaminatedProcessHasTheNoiseLine) {
    for (bool contaminated : {false, true}) {
        std::string text = ordinaryFigure(6.0, false, 1, comparisonCaption(contaminated),
                                          misspecifiedSpectrum(3, contaminated));
        // Comparing the two truth values checks both directions at once: the short dashes must be
        // there with contamination and absent without it.
        EXPECT_EQ(text.find(" [ 4 2 ] 0 setdash ") != std::string::npos, contaminated);
        const std::size_t dashed = text.find(" [ 6 3 ] 0 setdash \nnewpath\n/abscissa 256 def\n");
        // The search starts at the dashes, since solid lines may also be set earlier. If the
        // dashes were not found, this search finds nothing either, and the assertions below stop
        // the test.
        const std::size_t solid = text.find(" [] 0 setdash ", dashed);
        ASSERT_NE(dashed, std::string::npos);
        ASSERT_NE(solid, std::string::npos);
        // The first stroke after the dashes must end exactly where the solid setting begins, so
        // that the estimate alone is drawn dashed.
        EXPECT_EQ(text.find("stroke", dashed), solid - std::string("stroke\n").size());
        // Line widths: 1.0 for the band-limited curve, 0.5 again from the band line on.
        std::size_t wide = text.find("1.0 setlinewidth\nnewpath\n/abscissa  85 def\n");
        // 85.33 is 256 / 3, the band limit at rate 3, where the vertical line starts.
        std::size_t narrow = text.find("0.5 setlinewidth\nnewpath\n85.33 0.00 moveto\n");
        EXPECT_NE(wide, std::string::npos);
        EXPECT_NE(narrow, std::string::npos);
        // Order matters because PostScript keeps a line width until the next setting: the band's
        // curve is wide, then the band line and the estimate are narrow.
        EXPECT_LT(wide, narrow);
        EXPECT_LT(narrow, dashed);
    }
}

// EXPECT_NONFATAL_FAILURE passes only if its statement records exactly one non-fatal failure whose
// message holds the given words. A check that accepted the bad input, or failed for another
// reason, would fail here.
TEST(FigureChecks, GhostscriptReportsABrokenFigure) {
    // The render check must not pass vacuously: an undefined name is an error.
    EXPECT_NONFATAL_FAILURE(
        testing::expectGhostscriptRenders("%!PS\nnosuchoperator\nshowpage\n", false, "broken"),
        "Ghostscript failed");
    // The same proof for TeX, with an undefined control sequence as the error.
    EXPECT_NONFATAL_FAILURE(testing::expectPlainTexReads("\\nosuchmacro\n", "broken"),
                            "TeX failed");
}

}  // namespace
}  // namespace kaldervine
