// The pole-zero diagram of the figure files: marks of poles and zeros, and the one- and
// two-diagram bodies with their positions.
#include "files/pole_zero_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "files/figure_checks.h"
#include "files/figure_frame.h"

namespace kaldervine {
namespace {

using testing::linesOf;

// The seven terms are the line counts of the diagram's parts in the order they are written, so
// their partial sums give the indices used below. The third part of three lines starts at 4 + 5 +
// 3 + 3 = 15, and the last ten lines fill 31 to 40 of 41. A change to one part moves the indices
// of all that follow it.
constexpr std::size_t kDiagramWithoutRoots = 4 + 5 + 3 + 3 + 3 + 13 + 10;
constexpr std::size_t kLabelLines = 2;  // font and text under each of two diagrams

TEST(PoleZeroFigureDiagram, AModelWithoutRootsGetsTheCircleLabelsAndArrowsOnly) {
    ArmaModel model;
    std::string file;
    writePoleZeroDiagram(file, model);
    std::vector<std::string> l = linesOf(file);
    ASSERT_EQ(l.size(), kDiagramWithoutRoots);
    EXPECT_EQ(l[2], "0 0 1 units 0 360 arc");
    EXPECT_EQ(l[6], "(-) show 1 0 rmoveto");
    EXPECT_EQ(l[15], "1  units 4 add 12 neg  moveto");
    EXPECT_EQ(l[30], "(Re) show");
    EXPECT_EQ(l[32], "/tailx  0  units  def");
    EXPECT_EQ(l.back(), "(Im) show");
    // The text holds the diagram alone, without the header, so one occurrence of either name would
    // mean that a mark was drawn.
    EXPECT_EQ(file.find("polecross"), std::string::npos);
    EXPECT_EQ(file.find("zerocirc"), std::string::npos);
}

TEST(PoleZeroFigureDiagram, PolesInWholeDegreesAndZerosInCartesianForm) {
    // The line gives the angle in whole degrees, padded to three places, and then the modulus with
    // two decimals. For 0.5 + 0.5i these are 45 and sqrt(0.5) = 0.7071, written 0.71. A negative
    // real pole lies at 180, not -180, and the lower half plane has negative angles.
    const struct {
        Complex pole;
        const char* line;
    } poles[] = {
        {{0.5, 0.5}, " 45  0.71 units  polecross"},  {{-0.8, 0.0}, "180  0.80 units  polecross"},
        {{0.5, -0.5}, "-45  0.71 units  polecross"}, {{0.3, 0.0}, "  0  0.30 units  polecross"},
        {{0.0, 0.9}, " 90  0.90 units  polecross"},
    };
    // The first zero has modulus sqrt(0.0625 + 1.44) = 1.226, just inside the reach of 1.25. It
    // therefore keeps its own coordinates and gets no arrowhead, which the count of four lines for
    // each root relies on.
    const struct {
        Complex zero;
        const char* line;
    } zeros[] = {
        {{-0.25, -1.2}, "-0.25 units -1.20 units  zerocirc"},
        {{0.5, 0.0}, "0.50 units 0.00 units  zerocirc"},
    };
    ArmaModel model;
    model.arOrder = 5;
    model.maOrder = 2;
    // Roots are stored from index 1, so root k of the table goes to element k + 1.
    for (std::size_t k = 0; k < 5; ++k) model.poles[k + 1] = poles[k].pole;
    for (std::size_t k = 0; k < 2; ++k) model.zeros[k + 1] = zeros[k].zero;
    std::string file;
    writePoleZeroDiagram(file, model);
    std::vector<std::string> l = linesOf(file);
    ASSERT_EQ(l.size(), kDiagramWithoutRoots + 4 * 7);
    for (std::size_t k = 0; k < 5; ++k) {
        // Marks follow the fixed part in the order of the model's roots, four lines each, the
        // poles before the zeros.
        std::size_t at = kDiagramWithoutRoots + 4 * k;
        EXPECT_EQ(l[at], "newpath");
        EXPECT_EQ(l[at + 1], "0  0 moveto");
        EXPECT_EQ(l[at + 2], poles[k].line);
        EXPECT_EQ(l[at + 3], "stroke");
    }
    for (std::size_t k = 0; k < 2; ++k) {
        // The zeros come after the five poles, so with the offset of 2 their lines are 41 + 20 + 2
        // = 63 and 67.
        EXPECT_EQ(l[kDiagramWithoutRoots + 4 * (5 + k) + 2], zeros[k].line);
    }
}

TEST(PoleZeroFigureBody, UnitsAndPositionsOfOneAndTwoDiagrams) {
    ArmaModel specified, estimated;
    // The second translation is relative to the first: in the plain form the right diagram's
    // centre is at 160 + 175 = 335 points. A single diagram has no second position, and its null
    // entry is not read.
    const struct {
        bool two, tex;
        const char* units;
        const char* first;
        const char* second;
    } cases[] = {
        {false, false, "/units {55 mul} def", "250 650 translate", nullptr},
        {false, true, "/units {55 mul} def", "165 -100 translate", nullptr},
        {true, false, "/units {40 mul} def", "160  650 translate", "175  0 translate"},
        {true, true, "/units {40 mul} def", "75 -100 translate", "175  0  translate"},
    };
    for (const auto& c : cases) {
        std::string file;
        // A null estimate selects the single diagram, which has larger units and no label.
        writePoleZeroFigureBody(file, specified, c.two ? &estimated : nullptr, c.tex);
        std::vector<std::string> l = linesOf(file);
        // One diagram gives 2 + 41 = 43 lines. Two give 2 + 2 * (41 + 2) + 1 = 89, the last 1
        // being the translation between them.
        ASSERT_EQ(l.size(),
                  2 + (kDiagramWithoutRoots + (c.two ? kLabelLines : 0)) * (c.two ? 2 : 1) +
                      (c.two ? 1 : 0));
        EXPECT_EQ(l[0], c.units);
        EXPECT_EQ(l[1], c.first);
        if (c.two) {
            const std::size_t label = 2 + kDiagramWithoutRoots + 1;
            EXPECT_EQ(l[label],
                      "(Specified Process) dup stringwidth pop 2 div neg  1.5 neg units 14 sub  "
                      "moveto show");
            EXPECT_EQ(l[label + 1], c.second);
            EXPECT_EQ(l.back(),
                      "(Estimated Model) dup stringwidth pop 2 div neg  1.5 neg units 14 sub  "
                      "moveto show");
        }
    }
}

// Builds a model whose orders are the lengths of the lists, with the roots copied from element 1
// on. The copies do not check bounds, so each list must fit in its array of the model after the
// first element.
ArmaModel modelWithRoots(std::initializer_list<Complex> poles,
                         std::initializer_list<Complex> zeros) {
    ArmaModel model;
    model.arOrder = static_cast<std::int16_t>(poles.size());
    model.maOrder = static_cast<std::int16_t>(zeros.size());
    std::copy(poles.begin(), poles.end(), model.poles.begin() + 1);
    std::copy(zeros.begin(), zeros.end(), model.zeros.begin() + 1);
    return model;
}

// A root beyond 1.25 units is written at 1.25 on its ray, followed by its outward arrowhead;
// one right at the reach is written where it lies, without.
TEST(PoleZeroFigureDiagram, ARootBeyondTheReachIsWrittenAtItsEdgeWithAnArrowhead) {
    // The arrowhead's tip lies at 1.17 on the ray and its two ends at 1.07, each 0.06 to one side.
    // With the unit direction (ux, uy) the first end is 1.07 (ux, uy) + 0.06 (-uy, ux): for a pole
    // at 2i that is (-0.06, 1.07). The second end has the opposite sign for the 0.06.
    const struct {
        const char* what;
        ArmaModel model;
        std::vector<std::string> lines;
    } cases[] = {
        {"the typical estimate's zero",
         modelWithRoots({}, {{-3.66936, 0.0}}),
         {"-1.25 units 0.00 units  zerocirc", "stroke", "newpath",
          "-1.070 units -0.060 units  moveto", "-1.170 units 0.000 units  lineto",
          "-1.070 units 0.060 units  lineto", "stroke"}},
        {"a zero at 630.94",
         modelWithRoots({}, {{630.94, 0.0}}),
         {"1.25 units 0.00 units  zerocirc", "stroke", "newpath", "1.070 units 0.060 units  moveto",
          "1.170 units 0.000 units  lineto", "1.070 units -0.060 units  lineto", "stroke"}},
        {"a pole at 2i",
         modelWithRoots({{0.0, 2.0}}, {}),
         {" 90  1.25 units  polecross", "stroke", "newpath", "-0.060 units 1.070 units  moveto",
          "0.000 units 1.170 units  lineto", "0.060 units 1.070 units  lineto", "stroke"}},
        {"a zero at the reach",
         modelWithRoots({}, {{0.0, -1.25}}),
         {"0.00 units -1.25 units  zerocirc", "stroke"}},
    };
    for (const auto& c : cases) {
        std::string file;
        writePoleZeroDiagram(file, c.model);
        std::vector<std::string> l = linesOf(file);
        ASSERT_EQ(l.size(), kDiagramWithoutRoots + 2 + c.lines.size()) << c.what;
        // Skips the mark's own "newpath" and "0  0 moveto". Comparing the whole remainder also
        // shows that nothing follows the mark or its arrowhead.
        const std::vector<std::string> tail(l.begin() + kDiagramWithoutRoots + 2, l.end());
        EXPECT_EQ(tail, c.lines) << c.what;
    }
}

// The far roots of the typical experiment's estimate (a zero at -3.67) and of a fit at rate 7
// with p = 8 and q = 3 (a zero at 630.94).
ArmaModel typicalEstimate() {
    return modelWithRoots({{0.93598, -0.17095}, {0.93598, 0.17095}}, {{-3.66936, 0.0}});
}

ArmaModel rateSevenEstimate() {
    // The pair -2.5 ± 1.9i has modulus 3.14, so all three zeros of this model are beyond the
    // reach, and two of them lie off the axes.
    return modelWithRoots({{0.98, 0.06},
                           {0.98, -0.06},
                           {0.95, 0.15},
                           {0.95, -0.15},
                           {0.9, 0.25},
                           {0.9, -0.25},
                           {0.8, 0.0},
                           {0.6, 0.0}},
                          {{630.94, 0.0}, {-2.5, 1.9}, {-2.5, -1.9}});
}

// Puts a complete plain file together in the order header, body, closing. The header and the body
// must agree on the number of diagrams, because the header's bounding box is wider for two.
std::string plainFigure(const ArmaModel& specified, const ArmaModel* estimated) {
    std::string text;
    writePoleZeroHeader(text, false, estimated != nullptr);
    writePoleZeroFigureBody(text, specified, estimated, false);
    writePoleZeroClosing(text, false);
    return text;
}

// Ghostscript's bbox device finds all ink inside the %%BoundingBox, however far the roots.
TEST(PoleZeroFigureInk, StaysInsideTheBoundingBox) {
    const ArmaModel specified = modelWithRoots({{0.0, 0.9}, {0.0, -0.9}}, {});
    const ArmaModel typical = typicalEstimate();
    const ArmaModel rateSeven = rateSevenEstimate();
    const struct {
        const char* what;
        const ArmaModel& first;
        const ArmaModel* second;
    } cases[] = {
        {"one diagram with a zero at 630.94", rateSeven, nullptr},
        {"the typical estimate beside the process", specified, &typical},
        {"the rate-7 estimate beside the process", specified, &rateSeven},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(testing::inkInsideBoundingBox(plainFigure(c.first, c.second))) << c.what;
    }
}

// The left diagram (centre x = 160 points) prints the same whatever the estimate's roots: its
// half of the page, up to the midpoint 247 between the centres, is untouched by them.
TEST(PoleZeroFigureInk, TheEstimateLeavesTheLeftDiagramAlone) {
    const ArmaModel specified = modelWithRoots({{0.5, 0.5}, {0.5, -0.5}}, {});
    const ArmaModel withoutRoots;
    // The reference also has two diagrams, the second without roots, so that the pages compared
    // can differ only by the estimate's marks.
    const std::string reference = testing::renderedPage(plainFigure(specified, &withoutRoots));
    // A page has one byte for each pixel. A rendering that failed would have another size and must
    // stop the test before the pages are indexed.
    ASSERT_EQ(reference.size(), std::size_t{testing::kPageColumns * testing::kPageRows});
    for (const ArmaModel& estimate : {typicalEstimate(), rateSevenEstimate()}) {
        const std::string page = testing::renderedPage(plainFigure(specified, &estimate));
        ASSERT_EQ(page.size(), reference.size());
        // Starting at the page width lets the first differing pixel set the minimum. If no pixel
        // differed, the check on the leftmost column would still pass, so the count is checked as
        // well.
        int differing = 0, leftmost = testing::kPageColumns;
        for (int row = 0; row < testing::kPageRows; ++row) {
            for (int column = 0; column < testing::kPageColumns; ++column) {
                const auto at = static_cast<std::size_t>(row * testing::kPageColumns + column);
                if (page[at] == reference[at]) continue;
                ++differing;
                leftmost = std::min(leftmost, column);
            }
        }
        EXPECT_GT(differing, 0);  // the estimate's marks are there
        // The centres 160 and 335 have their midpoint at 247.5, so 248 is the first column of the
        // right half.
        EXPECT_GE(leftmost, 248) << "estimate of order " << estimate.maOrder;
    }
}

TEST(PoleZeroGoldens, OneAndTwoDiagramsInBothForms) {
    // All the roots here lie within 1.25 units, so these golden files hold no arrowheads. Those
    // are covered by the line comparisons above.
    ArmaModel specified = modelWithRoots({{0.5, 0.5}, {0.5, -0.5}}, {{-0.25, -1.2}});
    ArmaModel estimated = modelWithRoots({{-0.8, 0.0}, {0.3, 0.6}, {0.3, -0.6}}, {{0.5, 0.0}});
    const struct {
        const char* name;
        bool tex;
        const ArmaModel* estimated;
    } figures[] = {
        {"pole_zero_one.ps", false, nullptr},
        {"pole_zero_one.tex", true, nullptr},
        {"pole_zero_two.ps", false, &estimated},
        {"pole_zero_two.tex", true, &estimated},
    };
    for (const auto& f : figures) {
        std::string text;
        writePoleZeroHeader(text, f.tex, f.estimated != nullptr);
        writePoleZeroFigureBody(text, specified, f.estimated, f.tex);
        writePoleZeroClosing(text, f.tex);
        testing::expectMatchesGolden(f.name, text);
        testing::expectFigureRenders(text, f.tex, f.name);
    }
}

}  // namespace
}  // namespace kaldervine
