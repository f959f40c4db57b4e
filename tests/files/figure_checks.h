// Checks shared by the figure-file tests: golden files compared exactly, PostScript rendered
// by Ghostscript, plain files checked as EPS, TeX-form files printed through plain TeX and
// dvips, and scratch folders for written files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "records/page_layout.h"

namespace kaldervine::testing {

// A tool run through the shell: its exit status (-1 when it did not exit) and its output.
struct ToolRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};
ToolRun runTool(const std::string& command);
// The path in single quotes, for a shell command.
std::string quoted(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with everything in it.
struct ScratchFolder {
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, std::string_view text);

// The lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

// The PostScript frame of the page dialog for a height in centimetres, all switches set.
PageLayout postscriptFrameForHeight(double centimetres);

// Compares `text` with tests/data/postscript/<name> byte for byte, reporting the first line
// that differs. With KALDERVINE_UPDATE_GOLDEN=1 in the environment the golden is rewritten.
void expectMatchesGolden(std::string_view name, const std::string& text);

// Ghostscript runs the figure on the null device without any error. The TeX form is rendered
// from the PostScript between "\special{"" and "showpage}", ended by showpage.
void expectGhostscriptRenders(const std::string& text, bool tex, std::string_view what);
// epstool finds a conforming EPS file: the tag on the first line, and all the ink that
// Ghostscript draws inside its %%BoundingBox.
void expectEncapsulatedPostScript(const std::string& text, std::string_view what);
// Plain TeX reads a TeX-form figure inside a document that \inputs it, without an error.
void expectPlainTexReads(const std::string& text, std::string_view what);
// A TeX-form figure as a user prints it: plain TeX reads a document that \inputs it, dvips
// passes the PostScript on without a word, and Ghostscript finds ink, all of it inside the
// box that the file reserves below the point where it was read.
void expectTexFigureDrawsInItsBox(const std::string& text, std::string_view what);
// Both checks that apply to the form.
void expectFigureRenders(const std::string& text, bool tex, std::string_view what);

// A box on the page in points: left, bottom, right, top.
struct PageBox {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};
std::ostream& operator<<(std::ostream& out, const PageBox& box);
// The box that a plain-form figure declares in its "%%BoundingBox:" line; zeros without one.
PageBox declaredBoundingBox(const std::string& text);
// Where a plain-form figure leaves ink, as Ghostscript's bbox device measures it (its high
// resolution box); zeros when Ghostscript fails.
PageBox inkBoundingBox(const std::string& text);
// Some ink, and all of it inside the declared bounding box.
::testing::AssertionResult inkInsideBoundingBox(const std::string& text);
// The page of a plain-form figure rendered in grey at one pixel per point: 612 columns by
// 792 rows, the top row first, one byte a pixel; empty when Ghostscript fails.
std::string renderedPage(const std::string& text);
constexpr int kPageColumns = 612;
constexpr int kPageRows = 792;

}  // namespace kaldervine::testing
