// The faults that the session fuzzer and the extreme models found, each at the place that
// owned it: entry bounds that keep a model finite, the Jury test at high orders, the band axis
// whose zero line an int16 origin cannot hold, and tick runs on an infinite scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dialogs/jury_report.h"
#include "dialogs/polynomial_entry.h"
#include "files/figure_axes.h"
#include "screen/axes.h"
#include "support/model_fixtures.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::openTestConsole;

struct Operator {
    std::int16_t order = 0;
    std::int16_t pairs = 0;
    RealVector coefficients{};
    ComplexVector roots{};
    ComplexVector polar{};
};

// The entry of a numerator (no unit-circle requirement) from the typed lines; the transcript.
std::string enterNumerator(std::deque<std::string> lines, Operator& op) {
    Console console;
    openTestConsole(console, std::move(lines));
    try {
        enterPolynomial(console, op.order, op.pairs, op.coefficients, op.roots, op.polar, false);
    } catch (const testing::ProgramEnded&) {
        ADD_FAILURE() << "the entry did not end with the typed lines\n" << console.transcript;
    }
    return console.transcript;
}

TEST(FuzzFindings, EntryFormsRefuseNumbersThatWouldMakeTheModelInfinite) {
    const struct {
        std::deque<std::string> lines;  // a refused entry, then an accepted one
        const char* message;
    } cases[] = {
        {{"y", "1", "1e13", "0.5", "", "", ""}, "    The modulus of the root may not exceed 1e12"},
        {{"y", "2", "1", "1e13", "0.5", "30", "0.5", "", "", ""},
         "    The argument of the root may not exceed 1e12 degrees"},
        {{"n", "y", "1", "-1e13", "0.5", "", ""}, "    The parts of the root may not exceed 1e12"},
        {{"n", "n", "1", "1", "1e13", "1", "0.5"},
         "    The coefficients may not exceed 1e12, nor 1e12 times coefficient[0]"},
        {{"n", "n", "1", "1e-6", "1e7", "1", "0.5"},
         "    The coefficients may not exceed 1e12, nor 1e12 times coefficient[0]"},
        {{"n", "n", "0", "1e-13", "1"},
         "    The coefficient[0] may not be smaller than 1e-12 in size"},
        // Three roots of 1e5: c(3) = -1e15.
        {{"n", "y", "3", "0", "1e5", "1e5", "1e5", "", "", "", "", "1", "0", "0.5", "", "", ""},
         "    These roots give coefficients beyond 1e12"},
    };
    for (const auto& c : cases) {
        Operator op;
        std::string transcript = enterNumerator(c.lines, op);
        EXPECT_NE(transcript.find(std::string("[BEEP]") + c.message), std::string::npos)
            << c.message << "\n"
            << transcript;
        for (int i = 0; i <= op.order; ++i) EXPECT_LE(std::fabs(op.coefficients[i]), 1e12);
    }
}

// c(k) = base^k: auxiliary roots of modulus |base|, distinct. Twenty reduced rows squared the
// values into underflow before they were normalised.
TEST(FuzzFindings, TheJuryTestDecidesOrders20And25) {
    for (std::int16_t n : {20, 25}) {
        for (double base : {0.9, 0.99, -0.95, 1.01, 1.2}) {
            RealVector c{};
            double value = 1.0;
            for (int k = 0; k <= n; ++k, value *= base) c[k] = value;
            Console console;
            openTestConsole(console, {});
            EXPECT_EQ(juryStable(console, c, n), std::fabs(base) < 1.0) << n << " " << base;
        }
    }
}

// Autocorrelations that hardly vary (a pole of modulus near 1): the band axis would put the
// zero line some 10^5 pixels below the frame; the axis from 0 is drawn instead.
TEST(FuzzFindings, ABandTooNarrowForTheOriginTakesTheAxisFromZero) {
    PageLayout frame{};
    frame.x1 = 192, frame.x2 = 448, frame.y1 = 133, frame.y2 = 307;
    frame.showXScale = frame.showYScale = frame.showFrame = frame.showYLabels = true;
    PlotScale scale{};
    scale.count = 256, scale.xMax = 51, scale.yMax = 1.0, scale.yMin = 0.99999;
    RasterWindow window;
    PageLayout screen = frame;
    PlotScale screenScale = scale;
    drawAxes(window, screenScale, screen);
    EXPECT_EQ(screen.originY, frame.y2);
    EXPECT_EQ(screenScale.yBottom, 0.0);

    PageLayout paper{};
    paper.x2 = 256, paper.y2 = 170;
    paper.showXScale = paper.showYScale = paper.showFrame = paper.showYLabels = true;
    std::string file;
    PlotScale paperScale = scale;
    writeAxes(file, paperScale, paper);
    EXPECT_EQ(paper.originY, 0);
    EXPECT_EQ(paperScale.yBottom, 0.0);
}

TEST(FuzzFindings, AnInfiniteScaleDrawsABoundedRunOfTicks) {
    PageLayout frame{};
    frame.x1 = 192, frame.x2 = 448, frame.y1 = 133, frame.y2 = 307;
    frame.showXScale = frame.showYScale = frame.showFrame = frame.showYLabels = true;
    PlotScale scale{};
    scale.count = 256, scale.xMax = 3.14159, scale.yMax = std::numeric_limits<double>::infinity();
    RasterWindow window;
    drawSpectrumAxes(window, scale, frame);  // used to run without end
    PageLayout paper{};
    paper.x2 = 256, paper.y2 = 170;
    paper.showXScale = paper.showYScale = paper.showFrame = paper.showYLabels = true;
    std::string file;
    writeSpectrumAxes(file, scale, paper);
    EXPECT_LT(file.size(), 100000u);
}

}  // namespace
}  // namespace kaldervine
