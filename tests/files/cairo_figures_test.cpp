// The Cairo figure files as their readers see them: every figure as PDF (fonts embedded, ink
// inside the page), SVG (in Chromium and through librsvg) and PNG (300 dpi, by its pixels),
// with the words of its axes and legend, and the TeX wrapper of a PDF figure through plain
// TeX and LaTeX, by dvips and by pdfTeX, after a page of text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "files/cairo_figure_autocorrelation.h"
#include "files/cairo_figure_file.h"
#include "files/cairo_figure_pole_zero.h"
#include "files/cairo_figure_spectrum.h"
#include "files/figure_checks.h"
#include "files/render_checks.h"
#include "numerics/process/arma_spectrum.h"
#include "numerics/roots/polynomial_roots.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::GreyPicture;
using testing::inkInsidePicture;
using testing::ScratchFolder;
using testing::TexRoute;

// The typical process: poles at 30 degrees, modulus 0.9, sampled three times per unit.
ArmaModel typicalProcess(std::int16_t rate) {
    ArmaModel model = testing::makeModel({1.0, -1.5588, 0.81}, {1.0});
    model.parametersSet = true;
    model.sampleRate = rate;
    model.bandLimitDegrees = 180.0 / rate;
    computeModelRoots(model);
    return model;
}

ArmaModel typicalEstimate() {
    ArmaModel model = testing::makeModel({1.0, -1.72, 0.78}, {1.0, 0.35});
    model.parametersSet = true;
    model.estimateMade = true;
    computeModelRoots(model);
    return model;
}

// A curve over 257 points: e^(-x/50) cos(x/20).
OrdinateVector dampedCurve(double phase) {
    OrdinateVector curve{};
    for (int i = 0; i <= 256; ++i) curve[i] = std::exp(-i / 50.0) * std::cos(i / 20.0 + phase);
    return curve;
}

struct Figure {
    const char* name;
    const char* words;  // words the figure must show (pdftotext's text of the PDF)
    std::function<void(CairoPage&)> draw;
};

// Every figure the program draws, with a frame 6 cm high.
std::vector<Figure> everyFigure() {
    static const PageLayout frame = testing::postscriptFrameForHeight(6.0);
    static const ArmaModel process = typicalProcess(3);
    static const ArmaModel processAtOne = typicalProcess(1);
    static const ArmaModel estimate = typicalEstimate();
    static const OrdinateVector curve = dampedCurve(0.0);
    static const OrdinateVector other = dampedCurve(0.3);
    static PlotScale lags{};
    lags.xMax = 21;
    lags.yMin = -0.6;
    lags.yMax = 1.0;
    static RealVector bars = testing::realVector({1.0, 0.9, 0.6, 0.2, -0.2, -0.5, -0.6});
    static OrdinateVector spectrum{};
    static PlotScale spectral{};
    ArmaModel unit = process;
    computeSpectrum(unit, frame, spectrum, spectral);
    return {
        {"bars", "Lag (sampling intervals)",
         [&](CairoPage& p) { drawCairoAutocorrelationBars(p, frame, lags, curve, 6, bars); }},
        {"comparison", "Estimated Model ARMA(2, 1), fitted to the autocovariances",
         [&](CairoPage& p) {
             drawCairoAutocorrelationComparison(p, frame, lags, curve, other, 3, estimate);
         }},
        {"spectrum", "Frequency (radians per sampling interval)",
         [&](CairoPage& p) { drawCairoSpectrum(p, frame, spectral, spectrum, 0.01); }},
        {"misspecified rate 3", "Band limit \u03c0/3",
         [&](CairoPage& p) {
             drawCairoMisspecifiedSpectrum(p, frame, spectral, process, estimate, spectrum);
         }},
        {"misspecified rate 1", "Process",
         [&](CairoPage& p) {
             drawCairoMisspecifiedSpectrum(p, frame, spectral, processAtOne, estimate, spectrum);
         }},
        {"pole-zero one", "Pole of the process",
         [&](CairoPage& p) { drawCairoPoleZero(p, frame, process, nullptr); }},
        {"pole-zero two", "(effective pole)",
         [&](CairoPage& p) { drawCairoPoleZero(p, frame, process, &estimate); }},
    };
}

CairoRendering rendered(const Figure& figure, CairoOutput output) {
    CairoRendering rendering = renderCairoFigure(output, figure.name, figure.draw);
    EXPECT_TRUE(rendering.ok) << figure.name << ": " << rendering.reason;
    return rendering;
}

std::string pdfText(const std::string& pdf) {
    ScratchFolder folder;
    testing::writeWholeFile(folder.path / "figure.pdf", pdf);
    return testing::runTool("pdftotext " + testing::quoted(folder.path / "figure.pdf") + " -")
        .output;
}

TEST(CairoFigures, EveryFigureAsPdfEmbedsItsFontsAndKeepsItsInkOnThePage) {
    for (const Figure& figure : everyFigure()) {
        const CairoRendering pdf = rendered(figure, CairoOutput::pdf);
        EXPECT_EQ(pdf.bytes.rfind("%PDF-", 0), 0u) << figure.name;
        EXPECT_TRUE(testing::pdfFontsEmbedded(pdf.bytes)) << figure.name;
        EXPECT_TRUE(inkInsidePicture(testing::renderedPdf(pdf.bytes, 72))) << figure.name;
        EXPECT_NE(pdfText(pdf.bytes).find(figure.words), std::string::npos) << figure.name;
    }
    ScratchFolder folder;
    testing::writeWholeFile(folder.path / "figure.pdf",
                            rendered(everyFigure()[0], CairoOutput::pdf).bytes);
    const std::string info =
        testing::runTool("pdfinfo " + testing::quoted(folder.path / "figure.pdf")).output;
    EXPECT_NE(info.find("KALDERVINE " KALDERVINE_TEST_VERSION), std::string::npos) << info;
}

TEST(CairoFigures, EveryFigureAsSvgShowsInChromiumAndThroughLibrsvg) {
    for (const Figure& figure : everyFigure()) {
        const CairoRendering svg = rendered(figure, CairoOutput::svg);
        double width = 0.0, height = 0.0;
        ASSERT_TRUE(testing::svgSize(svg.bytes, width, height)) << figure.name;
        EXPECT_DOUBLE_EQ(width, svg.width) << figure.name;
        EXPECT_TRUE(inkInsidePicture(testing::rsvgRendered(svg.bytes))) << figure.name;
        EXPECT_TRUE(inkInsidePicture(testing::chromiumRendered(svg.bytes, width, height)))
            << figure.name;
    }
}

TEST(CairoFigures, EveryFigureAsPngHas300DotsToTheInchAndItsInkInside) {
    for (const Figure& figure : everyFigure()) {
        const CairoRendering png = rendered(figure, CairoOutput::png);
        ScratchFolder folder;
        testing::writeWholeFile(folder.path / "figure.png", png.bytes);
        const GreyPicture picture = testing::readPng(folder.path / "figure.png");
        EXPECT_EQ(picture.columns, static_cast<int>(std::ceil(png.width * 300.0 / 72.0)))
            << figure.name;
        EXPECT_EQ(picture.rows, static_cast<int>(std::ceil(png.height * 300.0 / 72.0)))
            << figure.name;
        EXPECT_TRUE(inkInsidePicture(picture)) << figure.name;
    }
}

// The page box fits the ink: the blank around it is the margin, a point or two more at most.
TEST(CairoFigures, ThePageBoxIsTightAroundTheInk) {
    for (const Figure& figure : everyFigure()) {
        const GreyPicture page = testing::renderedPdf(rendered(figure, CairoOutput::pdf).bytes, 72);
        const testing::InkExtent ink = testing::inkExtent(page);
        for (int blank :
             {ink.left, ink.top, page.columns - 1 - ink.right, page.rows - 1 - ink.bottom}) {
            EXPECT_GE(blank, 1) << figure.name;
            EXPECT_LE(blank, static_cast<int>(kPageMargin) + 2) << figure.name;
        }
    }
}

// Where the two curves agree, the estimate is drawn over the process: its orange dashes show.
TEST(CairoFigures, TheEstimateIsDrawnAboveTheProcessInItsOwnColour) {
    const PageLayout frame = testing::postscriptFrameForHeight(6.0);
    PlotScale lags{};
    lags.xMax = 21;
    lags.yMin = -0.6;
    lags.yMax = 1.0;
    const OrdinateVector curve = dampedCurve(0.0);
    const Figure same{"same curves", "", [&](CairoPage& p) {
                          drawCairoAutocorrelationComparison(p, frame, lags, curve, curve, 3,
                                                             typicalEstimate());
                      }};
    ScratchFolder folder;
    testing::writeWholeFile(folder.path / "figure.png", rendered(same, CairoOutput::png).bytes);
    const testing::RgbPicture picture = testing::readPngRgb(folder.path / "figure.png");
    int orange = 0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        if (picture.rgb[i] > 180 && picture.rgb[i + 1] < 120 && picture.rgb[i + 2] < 60) ++orange;
    }
    // A curve 256 points long, 1.3 points wide, dashed 4 on 2, at 300 dpi: about 3800 pixels.
    EXPECT_GT(orange, 2000);
}

// Above rate 1 the whole axis has a logarithmic density, where the estimate beyond the band
// can be read, and a second panel enlarges the band on a linear axis.
TEST(CairoFigures, TheMisspecifiedSpectrumEnlargesTheBandInASecondPanel) {
    const std::vector<Figure> figures = everyFigure();
    const std::string atThree = pdfText(rendered(figures[3], CairoOutput::pdf).bytes);
    const std::string atOne = pdfText(rendered(figures[4], CairoOutput::pdf).bytes);
    // Above the band the logarithmic axis: powers of ten below 1 ("10⁻¹", ...).
    for (const char* word :
         {"\u03c0/12", "\u03c0/6", "The band 0 to \u03c0/3 enlarged", "10\u207b\u00b9"}) {
        EXPECT_NE(atThree.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(atOne.find("enlarged"), std::string::npos);
    EXPECT_EQ(atOne.find("10\u207b"), std::string::npos);
    EXPECT_EQ(atOne.find("Band limit"), std::string::npos);
}

// The TeX form of a PDF figure written as the figure-file procedure writes it: the PDF, the
// wrapper and the EPS in `folder`, the figure numbered 1.
void writePdfTexFigure(const std::filesystem::path& folder) {
    FigureFile file;
    file.name = (folder / "spectrum.pdf").string();
    const Figure spectrum = everyFigure()[2];
    writeCairoFigureFile({FigureForm::pdf, true, "The parametric spectrum of a model", true}, file,
                         spectrum.draw);
    ASSERT_TRUE(file.failure.empty()) << file.failure;
    ASSERT_EQ(file.companions.size(), 2u);
    EXPECT_EQ(file.figureNumber, 2);
    testing::writeWholeFile(file.name, file.text);
    for (const CompanionFile& companion : file.companions) {
        testing::writeWholeFile(companion.name, companion.bytes);
    }
    // The EPS for dvips names the program that drew it, not the library.
    const std::string eps = file.companions[1].bytes;
    EXPECT_EQ(eps.find("%%Creator: KALDERVINE " KALDERVINE_TEST_VERSION "\n"),
              eps.find("%%Creator:"));
}

// After a page of text the figure moves whole to the next page, graphic and caption together,
// whichever engine reads the wrapper; inside LaTeX's figure environment only LaTeX's caption.
TEST(PdfTexWrapper, GraphicAndCaptionStayOnOnePageByEveryRoute) {
    for (TexRoute route : {testing::TexRoute::texDvips, testing::TexRoute::pdftex,
                           testing::TexRoute::latexDvips, testing::TexRoute::pdflatex}) {
        ScratchFolder folder;
        writePdfTexFigure(folder.path);
        const auto pages = testing::typesetAfterText(
            folder.path, (folder.path / "spectrum.tex").string(), route, false);
        testing::expectFigureOnOnePage(pages, "Figure 1. The parametric spectrum",
                                       "Spectral density", testing::routeName(route));
        EXPECT_GE(pages.texts.size(), 2u) << testing::routeName(route);
    }
}

TEST(PdfTexWrapper, InsideALatexFloatOnlyLatexCaptionsTheFigure) {
    for (TexRoute route : {testing::TexRoute::latexDvips, testing::TexRoute::pdflatex}) {
        ScratchFolder folder;
        writePdfTexFigure(folder.path);
        const auto pages = testing::typesetAfterText(
            folder.path, (folder.path / "spectrum.tex").string(), route, true);
        testing::expectFigureOnOnePage(pages, "Figure 1: A caption of LaTeX", "Spectral density",
                                       testing::routeName(route));
        for (const std::string& text : pages.texts) {
            EXPECT_EQ(text.find("Figure 1."), std::string::npos) << testing::routeName(route);
        }
    }
}

// The PostScript TeX form, as dvips reads it, in plain TeX and in LaTeX.
TEST(PostScriptTexForm, GraphicAndCaptionStayOnOnePageAfterAPageOfText) {
    for (TexRoute route : {testing::TexRoute::texDvips, testing::TexRoute::latexDvips}) {
        ScratchFolder folder;
        testing::writeWholeFile(folder.path / "figure.tex",
                                testing::readWholeFile(std::string(KALDERVINE_TEST_DATA) +
                                                       "/postscript/arma_spectrum.tex"));
        const auto pages = testing::typesetAfterText(
            folder.path, (folder.path / "figure.tex").string(), route, false);
        testing::expectFigureOnOnePage(pages, "Figure 3. The parametric spectrum", "\u03c0/4",
                                       testing::routeName(route));
    }
    // Inside LaTeX's figure environment LaTeX's caption is the only one.
    ScratchFolder folder;
    testing::writeWholeFile(folder.path / "figure.tex",
                            testing::readWholeFile(std::string(KALDERVINE_TEST_DATA) +
                                                   "/postscript/arma_spectrum.tex"));
    const auto pages = testing::typesetAfterText(folder.path, (folder.path / "figure.tex").string(),
                                                 TexRoute::latexDvips, true);
    testing::expectFigureOnOnePage(pages, "Figure 1: A caption of LaTeX", "\u03c0/4", "float");
    for (const std::string& text : pages.texts) {
        EXPECT_EQ(text.find("Figure 3."), std::string::npos);
    }
}
}  // namespace
}  // namespace kaldervine
