// Checks of the Cairo figure files as their users see them: PDFs through poppler (fonts
// embedded, ink inside the page), SVGs in headless Chromium and through librsvg, PNGs by
// their pixels, and TeX documents through tex + dvips, pdftex, latex + dvips and pdflatex.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/figure_checks.h"

namespace kaldervine::testing {

// A picture, one grey level a pixel (0 black, 255 white), row by row from the top.
struct GreyPicture {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> grey;
};
// Where a picture has ink (pixels darker than 200): first and last column and row; empty
// (first > last) when none.
struct InkExtent {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};
InkExtent inkExtent(const GreyPicture& picture);
// Some ink, none in the outermost row or column on any side: the figure lies inside its box.
::testing::AssertionResult inkInsidePicture(const GreyPicture& picture);

// A PNG file's pixels in grey; empty (0 columns) when it cannot be read.
GreyPicture readPng(const std::filesystem::path& path);
// A PNG file's pixels as red, green, blue bytes, row by row from the top, composed on white.
struct RgbPicture {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> rgb;
};
RgbPicture readPngRgb(const std::filesystem::path& path);

// The PDF as pdftoppm renders its first page at `dotsPerInch`.
GreyPicture renderedPdf(const std::string& bytes, int dotsPerInch);
// pdffonts lists at least one font and every font is embedded.
::testing::AssertionResult pdfFontsEmbedded(const std::string& bytes);
// The SVG as rsvg-convert renders it, at its own size.
GreyPicture rsvgRendered(const std::string& bytes);
// A screenshot of the SVG opened in headless Chromium, cut to the SVG's own size (its width
// and height in points at 96 CSS pixels to the inch); empty when Chromium made none.
GreyPicture chromiumRendered(const std::string& bytes, double widthPoints, double heightPoints);
// The width and height of the SVG's root element, in points.
bool svgSize(const std::string& bytes, double& width, double& height);

// The four ways of typesetting a TeX document.
enum class TexRoute : std::uint8_t { texDvips, pdftex, latexDvips, pdflatex };
const char* routeName(TexRoute route);
// What a typeset document came to: its pages' texts (pdftotext), the ink of each page and
// the paper's size (points).
struct TypesetPages {
    bool made = false;
    std::string log;
    std::vector<std::string> texts;
    std::vector<PageBox> inks;
    double paperWidth = 0.0;
    double paperHeight = 0.0;
};
// In `folder`, which holds the figure's files: a document of lines of text that leave less
// room on the first page than any figure needs, and then
// `\input input`, or in LaTeX with `inFloat` the input inside a figure environment with
// its own \caption{A caption of LaTeX's own}, typeset by `route` into a PDF (the DVI routes
// through dvips and ps2pdf).
TypesetPages typesetAfterText(const std::filesystem::path& folder, std::string_view input,
                              TexRoute route, bool inFloat);
// The page holding `caption` also holds `graphicWord` (a word the graphic draws), no other
// page holds either, and no ink lies outside the paper.
void expectFigureOnOnePage(const TypesetPages& pages, std::string_view caption,
                           std::string_view graphicWord, std::string_view what);

}  // namespace kaldervine::testing
