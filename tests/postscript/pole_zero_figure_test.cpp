// The pole-zero diagram of the figure files: marks of poles and zeros, and the one- and
// two-diagram bodies with their positions.
#include "postscript/pole_zero_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "postscript/figure_checks.h"
#include "postscript/figure_frame.h"

namespace kaldervine {
namespace {

using testing::linesOf;

// Checks the PostScript of the pole-zero diagram line by line, then as whole figures. The tests
// build an ArmaModel, let the writers append to a string and split it with linesOf, so an
// expectation is tied to a line's index and its exact spacing. A diagram is a fixed block of lines
// followed by four lines for each root, poles before zeros; a body puts two lines before the first
// diagram and one before the second. The golden test joins header, body and closing into complete
// files, which are also given to Ghostscript and, in TeX form, to TeX.
constexpr std::size_t kDiagramWithoutRoots = 4 + 5 + 3 + 3 + 3 + 13 + 10;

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
    EXPECT_EQ(file.find("polecross"), std::string::npos);
    EXPECT_EQ(file.find("zerocirc"), std::string::npos);
}

// A pole is written as its angle, padded to three characters, and its distance from the origin
// with two decimals: 0.5 + 0.5i lies at 45 degrees and 0.7071, giving " 45  0.71". Angles below
// the real axis are negative, as in "-45". A zero keeps its real and imaginary parts.
TEST(PoleZeroFigureDiagram, PolesInWholeDegreesAndZerosInCartesianForm) {
    const struct {
        Complex pole;
        const char* line;
    } poles[] = {
        {{0.5, 0.5}, " 45  0.71 units  polecross"},  {{-0.8, 0.0}, "180  0.80 units  polecross"},
        {{0.5, -0.5}, "-45  0.71 units  polecross"}, {{0.3, 0.0}, "  0  0.30 units  polecross"},
        {{0.0, 0.9}, " 90  0.90 units  polecross"},
    };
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
    // Roots are stored from index 1, so root k of the table goes to k + 1.
    for (std::size_t k = 0; k < 5; ++k) model.poles[k + 1] = poles[k].pole;
    for (std::size_t k = 0; k < 2; ++k) model.zeros[k + 1] = zeros[k].zero;
    std::string file;
    writePoleZeroDiagram(file, model);
    std::vector<std::string> l = linesOf(file);
    // Seven roots of four lines each make 41 + 28 = 69 lines.
    ASSERT_EQ(l.size(), kDiagramWithoutRoots + 4 * 7);
    for (std::size_t k = 0; k < 5; ++k) {
        std::size_t at = kDiagramWithoutRoots + 4 * k;
        EXPECT_EQ(l[at], "newpath");
        EXPECT_EQ(l[at + 1], "0  0 moveto");
        EXPECT_EQ(l[at + 2], poles[k].line);
        EXPECT_EQ(l[at + 3], "stroke");
    }
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(l[kDiagramWithoutRoots + 4 * (5 + k) + 2], zeros[k].line);
    }
}

TEST(PoleZeroFigureBody, UnitsAndPositionsOfOneAndTwoDiagrams) {
    // Neither model is given roots, so a diagram takes exactly the fixed 41 lines and the position
    // of the second one can be computed.
    ArmaModel specified, estimated;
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
        writePoleZeroFigureBody(file, specified, c.two ? &estimated : nullptr, c.tex);
        std::vector<std::string> l = linesOf(file);
        // One diagram gives 2 + 41 = 43 lines, two give 2 + 82 + 1 = 85. The extra line is the
        // second translate, at index 43, right after the first diagram.
        ASSERT_EQ(l.size(), 2 + kDiagramWithoutRoots * (c.two ? 2 : 1) + (c.two ? 1 : 0));
        EXPECT_EQ(l[0], c.units);
        EXPECT_EQ(l[1], c.first);
        if (c.two) {
            EXPECT_EQ(l[2 + kDiagramWithoutRoots], c.second);
        }
    }
}

// Builds a model from plain lists: the orders are the list lengths, and the roots are copied from
// index 1 on, leaving element 0 as it was. The lists must fit into the model's arrays after that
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

TEST(PoleZeroGoldens, OneAndTwoDiagramsInBothForms) {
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
        // The order of the three calls matters: the body alone is no complete document, and the
        // tools can read the text only with its header and closing around it. The same form flag
        // has to go to all three.
        writePoleZeroHeader(text, f.tex);
        writePoleZeroFigureBody(text, specified, f.estimated, f.tex);
        writePoleZeroClosing(text, f.tex);
        testing::expectMatchesGolden(f.name, text);
        testing::expectFigureRenders(text, f.tex, f.name);
    }
}

}  // namespace
}  // namespace kaldervine
