// The header, prologue, coordinate set-up and closing of the figure files, plain and TeX.
#include "files/figure_frame.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/figure_checks.h"

namespace kaldervine {
namespace {

using testing::linesOf;

using testing::postscriptFrameForHeight;

const char* const kPrologue[] = {
    "/showxhatch",    "{/label exch def",
    "/y exch def",    "/x exch def",
    "x  y  moveto",   "0  5 rlineto",
    "stroke",         "x  y  moveto",
    "0 -20 rmoveto",  "label dup stringwidth pop 2 div neg 0 rmoveto show} def",
    "/showyhatch",    "{/label exch def",
    "/y exch def",    "/x exch def",
    "x  y  moveto",   " 5 0 rlineto",
    "stroke",         "x  y  moveto",
    "-15 -2 rmoveto", "label dup stringwidth pop neg 0 rmoveto show} def",
    "/showqhatch",    "{/label exch def",
    "/y exch def",    "/x exch def",
    "x  y moveto",    " -5 0 rlineto",
    "stroke",         "x  y  moveto",
    "30 -2 rmoveto",  "label dup stringwidth pop neg 0 rmoveto show} def"};

TEST(FigureHeader, BoundingBoxAndTexTranslationFollowTheFrameHeight) {
    const struct {
        double centimetres;
        int height;
        const char* boundingBox;
        const char* texSetUp;
        const char* texBox;
    } cases[] = {
        {6.0, 170, "%%BoundingBox:110  539  422  735", "42  -183  translate", "\\vbox to 205 pt{%"},
        {3.0, 86, "%%BoundingBox:110  539  422  651", "42  -99  translate", "\\vbox to 121 pt{%"},
        {9.5, 270, "%%BoundingBox:110  539  422  835", "42  -283  translate", "\\vbox to 305 pt{%"},
    };
    for (const auto& c : cases) {
        PageLayout frame = postscriptFrameForHeight(c.centimetres);
        ASSERT_EQ(frame.y2, c.height);
        std::string plain, tex;
        writeFigureHeader(plain, frame, false);
        writeFigureHeader(tex, frame, true);

        std::vector<std::string> p = linesOf(plain);
        ASSERT_EQ(p.size(), 36u) << c.centimetres;
        EXPECT_EQ(p[0], "%!PS-Adobe-2.0 EPSF-2.0");
        EXPECT_EQ(p[1], "%%Creator: KALDERVINE " KALDERVINE_TEST_VERSION);
        EXPECT_EQ(p[2], c.boundingBox);
        EXPECT_EQ(p[33], "160  560 translate ");
        EXPECT_EQ(p[34], "newpath");
        EXPECT_EQ(p[35], "0.5 setlinewidth");

        std::vector<std::string> t = linesOf(tex);
        ASSERT_EQ(t.size(), 36u) << c.centimetres;
        EXPECT_EQ(t[0], "\\par\\medskip\\vbox{%");
        EXPECT_EQ(t[1], c.texBox);
        EXPECT_EQ(t[2], "\\special{\"");
        EXPECT_EQ(t[33], c.texSetUp);
        EXPECT_EQ(t[34], "newpath");
        EXPECT_EQ(t[35], "0.5 setlinewidth");
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(p[3 + i], kPrologue[i]) << "plain prologue line " << i + 1;
            EXPECT_EQ(t[3 + i], kPrologue[i]) << "TeX prologue line " << i + 1;
        }
    }
}

TEST(FigureClosing, WritesTheNumberAndCaptionThenCountsOn) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    std::string plain;
    std::int16_t number = 7;
    writeFigureClosing(plain, frame, kAutocovarianceCaption, false, number);
    EXPECT_EQ(plain,
              "showpage\n%%Trailer\n%%EOF\n"
              "%% Figure 7. A continuous autocovariance function and its sampled ordinates\n");
    EXPECT_EQ(number, 8);

    std::string tex;
    writeFigureClosing(tex, frame, kSpectrumCaption, true, number);
    EXPECT_EQ(tex,
              "showpage}\n"
              "\\hrule width 12cm height 0cm depth 0cm \\vfill}\n"
              "\\kern 6pt\n"
              "\\begingroup\\expandafter\\ifx\\csname @captype\\endcsname\\relax\\endgroup\n"
              "{\\noindent{\\bf Figure 8.} \n"
              "The parametric spectrum of a model specified by the user\\par}\n"
              "\\else\\endgroup\\fi\n"
              "}\\medskip\n");
    EXPECT_EQ(number, 9);
}

TEST(FigureClosing, TheMisspecifiedSpectrumCaptionIsOneBlank) {
    PageLayout frame = postscriptFrameForHeight(6.0);
    std::string plain, tex;
    std::int16_t number = 3;
    writeFigureClosing(plain, frame, kMisspecifiedSpectrumCaption, false, number);
    writeFigureClosing(tex, frame, kMisspecifiedSpectrumCaption, true, number);
    EXPECT_EQ(linesOf(plain).back(), "%% Figure 3.  ");
    EXPECT_EQ(linesOf(tex)[4], "{\\noindent{\\bf Figure 4.} ");
    EXPECT_EQ(linesOf(tex)[5], " \\par}");
}

TEST(PoleZeroFrame, FixedBoundingBoxNoSetUpAndNoNumber) {
    std::string plain, tex, plainTwo;
    writePoleZeroHeader(plain, false, false);
    writePoleZeroHeader(plainTwo, false, true);
    writePoleZeroHeader(tex, true, false);
    std::vector<std::string> p = linesOf(plain), t = linesOf(tex);
    ASSERT_EQ(p.size(), 3u + 31u + 20u + 19u);
    ASSERT_EQ(t.size(), 3u + 31u + 20u + 19u);
    EXPECT_EQ(p[2], "%%BoundingBox:167  573  349  736");
    EXPECT_EQ(linesOf(plainTwo)[2], "%%BoundingBox:99  573  412  713");
    EXPECT_EQ(t[0], "\\par\\medskip");
    EXPECT_EQ(t[1], "\\vbox to  180 pt{%");
    EXPECT_EQ(t[2], "\\special{\"");
    EXPECT_EQ(p[3], "/arrowdict 14 dict def");
    EXPECT_EQ(p[3 + 31], "/cross{");
    EXPECT_EQ(p[3 + 51], "/circ{");
    EXPECT_EQ(p.back(), "}def");
    // The only translation is the one inside the arrow procedure.
    EXPECT_EQ(plain.find("translate"), plain.rfind("translate"));
    EXPECT_NE(plain.find("tailx taily translate\n"), std::string::npos);
    EXPECT_EQ(plain.find("setlinewidth"), std::string::npos);

    std::string plainEnd, texEnd;
    writePoleZeroClosing(plainEnd, false);
    writePoleZeroClosing(texEnd, true);
    EXPECT_EQ(plainEnd, "showpage\n%%Trailer\n%%EOF\n");
    EXPECT_EQ(texEnd, "showpage}\n\\hrule width 342pt height 0pt depth 0pt \\vfill}\n\\medskip\n");
}

// The frame with the labels that reach farthest: x labels under both bottom corners and y
// labels at both left corners, in the font of the figures' axes. The plain form's bounding box
// holds y labels of seven characters ("-0.0025"); the TeX form's 12 cm box has 42 points left
// of the frame, which hold labels of five ("-0.25", the widest of the autocorrelation axes).
std::string figureWithWidestLabels(double centimetres, bool tex) {
    const std::string label = tex ? "(-0.25)" : "(-0.0025)";
    const PageLayout frame = postscriptFrameForHeight(centimetres);
    const std::string h = std::to_string(frame.y2);
    std::string file;
    writeFigureHeader(file, frame, tex);
    file +=
        "/Symbol findfont\n10 scalefont  setfont\n"
        "0 0 moveto 256 0 lineto 256 " +
        h + " lineto 0 " + h +
        " lineto closepath stroke\n"
        "0 0 (0) showxhatch\n256 0 (p) showxhatch\n"
        "0 0 " +
        label + " showyhatch\n0 " + h + " " + label + " showyhatch\n";
    std::int16_t number = 1;
    writeFigureClosing(file, frame, kSpectrumCaption, tex, number);
    return file;
}

// The plain form is an EPS file whose bounding box holds every label; the TeX form, printed
// through plain TeX and dvips, draws inside the box it reserves, at every frame height.
TEST(FigureFrameOnPaper, TheWidestLabelsStayInsideTheBoxesAtEveryHeight) {
    for (double centimetres : {3.0, 6.0, 9.5}) {
        const std::string what = std::to_string(centimetres) + " cm";
        testing::expectFigureRenders(figureWithWidestLabels(centimetres, false), false, what);
        testing::expectFigureRenders(figureWithWidestLabels(centimetres, true), true, what);
    }
}

std::string withFirstLine(std::string text, const std::string& first) {
    return first + text.substr(text.find('\n'));
}

// The TeX form with its "\special{"" line replaced.
std::string withSpecialLine(std::string text, const std::string& special) {
    const std::size_t at = text.find("\\special{\"\n");
    return text.replace(at, std::string("\\special{\"").size(), special);
}

// The checks must not pass vacuously: a plain file without the EPS tag is no EPS file, and
// PostScript in "\special{postscript" is ignored by dvips and draws nothing.
TEST(FigureFrameOnPaper, TheChecksFindTheFormsThatDoNotWork) {
    EXPECT_NONFATAL_FAILURE(
        testing::expectEncapsulatedPostScript(
            withFirstLine(figureWithWidestLabels(6.0, false), "%!PS-Adobe-2.0"), "untagged"),
        "no conforming EPS file");
    EXPECT_NONFATAL_FAILURE(
        testing::expectTexFigureDrawsInItsBox(
            withSpecialLine(figureWithWidestLabels(6.0, true), "\\special{postscript"), "Textures"),
        "Unknown keyword (postscript) in \\special will be ignored");
    EXPECT_NONFATAL_FAILURE(
        testing::expectTexFigureDrawsInItsBox(
            withSpecialLine(figureWithWidestLabels(6.0, true), "\\special{\"0 40 translate"),
            "raised"),
        "is not inside the reserved box");
}

}  // namespace
}  // namespace kaldervine
