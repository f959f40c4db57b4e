// The sweep figure rendered as a user would: the PDF by Poppler's pdftoppm, the SVG by
// librsvg's rsvg-convert (to PDF, then pdftoppm), each with ink in both panels where the
// lines and the marks are drawn.
#include "files/sweep_figure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/figure_checks.h"
#include "support/child_process.h"

namespace kaldervine {
namespace {

constexpr int kDotsPerInch = 72;  // a point a pixel

// A grey image from a PGM file (P5, 8 bits).
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    // Pixels not near white in the box of page points [x0, x1) x [y0, y1).
    int inkIn(double x0, double y0, double x1, double y1) const {
        if (pixels.size() != static_cast<std::size_t>(width * height)) return 0;
        const double scale = kDotsPerInch / 72.0;
        int count = 0;
        for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y) {
            for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) {
                if (pixels[static_cast<std::size_t>(y * width + x)] < 224) ++count;
            }
        }
        return count;
    }
};

// The first page of the PDF file as pdftoppm renders it, into `pdf` with .pgm for .pdf.
GreyImage renderPdf(const std::string& pdf) {
    std::vector<unsigned char> ignored;
    std::string error;
    const std::string root = pdf.substr(0, pdf.size() - 4);
    EXPECT_TRUE(runCapturingOutput(
        {"pdftoppm", "-gray", "-r", std::to_string(kDotsPerInch), "-singlefile", pdf, root}, 30000,
        ignored, error))
        << error;
    const std::string file = testing::readWholeFile(root + ".pgm");
    const std::vector<unsigned char> pgm(file.begin(), file.end());
    GreyImage image;
    int maximum = 0;
    int offset = 0;
    const std::string head(pgm.begin(), pgm.begin() + std::min<std::size_t>(pgm.size(), 32));
    if (std::sscanf(head.c_str(), "P5 %d %d %d%n", &image.width, &image.height, &maximum,
                    &offset) != 3) {
        ADD_FAILURE() << "not a PGM file: " << head;
        return {};
    }
    image.pixels.assign(pgm.begin() + offset + 1, pgm.end());
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    return image;
}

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

void expectInkInBothPanels(const GreyImage& image, const std::string& what) {
    EXPECT_EQ(image.width, 720) << what;
    EXPECT_EQ(image.height, 380) << what;
    EXPECT_GT(image.inkIn(62, 32, 318, 288), 400) << what << ": the variance lines";
    EXPECT_GT(image.inkIn(422, 32, 678, 288), 800) << what << ": the circle and the marks";
    EXPECT_GT(image.inkIn(60, 300, 320, 330), 200) << what << ": the legend";
}

TEST(SweepFigure, ThePdfAndTheSvgRenderWithBothPanels) {
    testing::ScratchFolder folder;
    std::string pdf;
    std::string svg;
    std::string reason;
    ASSERT_TRUE(renderSweepFigure(twoRates(), SweepFigureForm::Pdf, pdf, reason)) << reason;
    ASSERT_TRUE(renderSweepFigure(twoRates(), SweepFigureForm::Svg, svg, reason)) << reason;
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    const std::string pdfName = (folder.path / "sweep.pdf").string();
    testing::writeWholeFile(pdfName, pdf);
    expectInkInBothPanels(renderPdf(pdfName), "PDF");

    const std::string svgName = (folder.path / "sweep.svg").string();
    const std::string converted = (folder.path / "from-svg.pdf").string();
    testing::writeWholeFile(svgName, svg);
    std::vector<unsigned char> ignored;
    std::string error;
    ASSERT_TRUE(runCapturingOutput({"rsvg-convert", "-f", "pdf", "-o", converted, svgName}, 30000,
                                   ignored, error))
        << error;
    expectInkInBothPanels(renderPdf(converted), "SVG");
}

TEST(SweepFigure, AFigureWithoutPositiveVariancesStillRenders) {
    SweepFigure figure;
    figure.curves.push_back({"ARMA(0, 0)", false, 0, {{1.0, 0.0}, {1.0, -1.0}}});
    std::string pdf;
    std::string reason;
    EXPECT_TRUE(renderSweepFigure(figure, SweepFigureForm::Pdf, pdf, reason)) << reason;
}

}  // namespace
}  // namespace kaldervine
