// The sweep figure rendered as a user would: the PDF by Poppler (pdffonts: fonts embedded;
// pdftoppm: ink in both panels, inside a page box tight around it; pdftotext: the words of its
// axes and legends), the SVG by librsvg's rsvg-convert.
#include "files/sweep_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/cairo_surface.h"
#include "files/figure_checks.h"
#include "files/render_checks.h"

namespace kaldervine {
namespace {

using testing::GreyPicture;

// A small sweep is rendered to PDF or SVG bytes, which outside tools turn back into pixels or
// words for checking. The figure from twoRates, with one pair of orders fitted in two ways at
// rates 1 and 2, is the usual subject; other tests add roots to it or build a sweep of their own.
// Picture checks count dark pixels by region and measure blank edges, while text checks search the
// output of pdftotext. The PDF is rendered at 72 dots per inch, so one pixel is one point and
// sizes compare directly.
SweepFigure twoRates() {
    SweepFigure figure;
    figure.firstRate = 1;
    figure.lastRate = 2;
    figure.curves.push_back({"ARMA(2, 1)", false, 0, {{1.0, 0.5}, {2.0, 0.01}}});
    figure.curves.push_back({"ARMA(2, 1)", true, 0, {{1.0, 0.4}, {2.0, 0.002}}});
    figure.fitted.push_back({0.78, 0.45, 1, false, false});
    figure.fitted.push_back({-0.5, 0.0, 2, true, true});
    figure.effectivePoles.push_back({0.78, 0.45, 1, false, false});
    return figure;
}

std::string rendered(const SweepFigure& figure, SweepFigureForm form) {
    std::string bytes;
    std::string reason;
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the caller goes on with whatever bytes there are.
    EXPECT_TRUE(renderSweepFigure(figure, form, bytes, reason)) << reason;
    return bytes;
}

std::string pdfText(const std::string& pdf) {
    // The scratch folder has to live until pdftotext has read the file. The final dash sends the
    // text to standard output, where runTool picks it up.
    testing::ScratchFolder folder;
    testing::writeWholeFile(folder.path / "sweep.pdf", pdf);
    return testing::runTool("pdftotext " + testing::quoted(folder.path / "sweep.pdf") + " -")
        .output;
}

// Pixels darker than the ink threshold in columns [from, to) of the picture.
int inkInColumns(const GreyPicture& picture, int from, int to) {
    int count = 0;
    for (int row = 0; row < picture.rows; ++row) {
        for (int column = from; column < to; ++column) {
            // Pixels are stored row by row, so the index is row x columns + column. The threshold
            // is the one inkExtent uses, and the range must lie within the picture.
            if (picture.grey[static_cast<std::size_t>(row * picture.columns + column)] < 200) {
                ++count;
            }
        }
    }
    return count;
}

TEST(SweepFigure, AsPdfItEmbedsItsFontsAndKeepsItsInkInsideATightPageBox) {
    const std::string pdf = rendered(twoRates(), SweepFigureForm::Pdf);
    // rfind from position 0 asks whether the bytes start with the mark. ASSERT stops here, before
    // the tools are given something that is no PDF.
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(testing::pdfFontsEmbedded(pdf));
    const GreyPicture page = testing::renderedPdf(pdf, 72);
    EXPECT_TRUE(testing::inkInsidePicture(page));
    const testing::InkExtent ink = testing::inkExtent(page);
    // The last inked column is counted from 0, hence the -1: in a page 500 wide with ink up to
    // column 493, 6 columns are blank. Each side needs at least one blank line and at most the
    // margin plus 2.
    for (int blank :
         {ink.left, ink.top, page.columns - 1 - ink.right, page.rows - 1 - ink.bottom}) {
        EXPECT_GE(blank, 1);
        EXPECT_LE(blank, static_cast<int>(kPageMargin) + 2);
    }
    // The variance panel fills the left part, the diagram and its key the right.
    EXPECT_GT(inkInColumns(page, 0, page.columns * 2 / 5), 2000) << "the variance panel";
    EXPECT_GT(inkInColumns(page, page.columns / 2, page.columns), 1500) << "the diagram";
}

TEST(SweepFigure, AsSvgItRendersThroughLibrsvgAtThePdfsSize) {
    const std::string svg = rendered(twoRates(), SweepFigureForm::Svg);
    double width = 0.0;
    double height = 0.0;
    ASSERT_TRUE(testing::svgSize(svg, width, height));
    const GreyPicture page = testing::renderedPdf(rendered(twoRates(), SweepFigureForm::Pdf), 72);
    // The page picture has whole pixels while the SVG's size may be a fraction of a point, so a
    // difference of up to 1 is accepted.
    EXPECT_NEAR(width, page.columns, 1.0);
    EXPECT_NEAR(height, page.rows, 1.0);
    const GreyPicture picture = testing::rsvgRendered(svg);
    EXPECT_TRUE(testing::inkInsidePicture(picture));
    EXPECT_GT(inkInColumns(picture, 0, picture.columns * 2 / 5), 2000) << "the variance panel";
    EXPECT_GT(inkInColumns(picture, picture.columns / 2, picture.columns), 1500) << "the diagram";
}

// What the axes and the legends say, and what they leave out, for several sweeps.
TEST(SweepFigure, ItsAxesAndLegendsNameWhatItDraws) {
    SweepFigure manyPairs;
    manyPairs.firstRate = 3;
    manyPairs.lastRate = 3;
    // Thirteen pairs have one point each at rate 3, from 0.1 down to 0.1 / 13, about 0.0077. With
    // so many, the legend is expected to drop the names of the orders.
    for (std::size_t pair = 0; pair < 13; ++pair) {
        manyPairs.curves.push_back({"ARMA(" + std::to_string(pair) + ", 0)",
                                    false,
                                    pair,
                                    {{3.0, 0.1 / static_cast<double>(pair + 1)}}});
    }
    // The words in left must be absent from the text; the name does not mean a side of the figure.
    struct Case {
        const char* name;
        SweepFigure figure;
        std::vector<std::string> shown;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"two rates, both fits",
         twoRates(),
         {"Sampling rate (observations per unit of time)",
          "One-step prediction variance / process variance", "10\u207b\u00b2", "10\u207b\u00b3",
          "ARMA(2, 1)", "Fitted to the autocovariances", "Fitted by Whittle likelihood",
          "Fitted pole", "Fitted zero", "(effective pole)", "Lighter: fitted by Whittle", "Rate 1",
          "Rate 2", "Fitted models by rate"},
         {"Rate 3"}},
        {"thirteen pairs at one rate, one fit",
         manyPairs,
         {"Fitted to the autocovariances", "Rate 3"},
         {"ARMA(", "Whittle", "Rate 1", "Rate 2"}},
    };
    for (const Case& c : cases) {
        const std::string text = pdfText(rendered(c.figure, SweepFigureForm::Pdf));
        for (const std::string& word : c.shown) {
            EXPECT_NE(text.find(word), std::string::npos) << c.name << ": " << word;
        }
        for (const std::string& word : c.left) {
            EXPECT_EQ(text.find(word), std::string::npos) << c.name << ": " << word;
        }
    }
}

TEST(SweepFigure, AFigureWithoutPositiveVariancesStillRenders) {
    SweepFigure figure;
    // Zero, a negative value, NaN and infinity have no place on an axis marked in powers of ten,
    // so no point is left to set its range, and the page must still come out whole.
    figure.curves.push_back({"ARMA(0, 0)", false, 0, {{1.0, 0.0}, {1.0, -1.0}}});
    figure.curves.push_back({"ARMA(1, 0)", true, 1, {{1.0, std::nan("")}, {1.0, INFINITY}}});
    const std::string pdf = rendered(figure, SweepFigureForm::Pdf);
    EXPECT_TRUE(testing::inkInsidePicture(testing::renderedPdf(pdf, 72)));
}

// A root far outside the unit circle stands at the diagram's edge, inside the page.
TEST(SweepFigure, RootsFarOutsideTheCircleStayOnThePage) {
    SweepFigure figure = twoRates();
    figure.fitted.push_back({40.0, -30.0, 2, false, false});
    figure.fitted.push_back({-1e30, 0.0, 1, true, false});
    const std::string pdf = rendered(figure, SweepFigureForm::Pdf);
    const GreyPicture with = testing::renderedPdf(pdf, 72);
    const GreyPicture without =
        testing::renderedPdf(rendered(twoRates(), SweepFigureForm::Pdf), 72);
    EXPECT_TRUE(testing::inkInsidePicture(with));
    // The page box is tight around the ink, so a mark drawn beyond the diagram would enlarge the
    // page. Equal sizes show that both far roots were held at the edge.
    EXPECT_EQ(with.columns, without.columns);
    EXPECT_EQ(with.rows, without.rows);
}

}  // namespace
}  // namespace kaldervine
