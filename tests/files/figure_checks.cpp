// The golden, Ghostscript, EPS and TeX checks of the figure-file tests. Tools run through the
// shell with their output gathered, in scratch folders of their own.
#include "files/figure_checks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "support/golden_text.h"

namespace kaldervine::testing {

// Runs external tools on figure texts and turns what they print or write into gtest results. The
// checks that need a tool write the text into a ScratchFolder, build a shell command with quoted
// paths and pass it to runTool, whose status and output decide the outcome. A TeX-form figure goes
// through texReadsInto, then dvips, then inkOfPage, and its ink is compared with reservedBox. A
// plain figure goes to epstool or to Ghostscript, which measures its ink or renders its page. The
// scratch folder must outlive the tool run and the reading of its results, so each function keeps
// it as a local.
ToolRun runTool(const std::string& command) {
    ToolRun run;
    // The redirect attaches to the last command of the line, so for "cd ... && tex" it is the
    // tool's own stderr that joins the pipe.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    // Without a pipe the caller gets the defaults, status -1 and no output, so a check for status
    // 0 still fails.
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int raw = ::pclose(pipe);
    // pclose returns a wait status, not an exit code, so it must be unpacked. A command killed by
    // a signal gives -1; a tool the shell cannot find gives the shell's 127.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Appended, not prefixed: GCC 12 at -O3 misreads "'" + std::string as overlapping copies.
std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += "'";
    return text;
}

namespace {

// The PostScript inside the TeX group, as a program of its own.
std::string postscriptOfTexForm(const std::string& text) {
    std::string program;
    bool inside = false;
    for (const std::string& line : linesOf(text)) {
        // The whole line must equal the marker; text before it is TeX and is not collected.
        if (line == "\\special{\"") {
            inside = true;
        } else if (line == "showpage}") {
            // The brace on this line closes the TeX group, so the line is dropped and a bare
            // showpage is added at the end instead.
            break;
        } else if (inside) {
            program += line + "\n";
        }
    }
    // Only records the failure: the caller still gets a program, which then holds nothing but
    // showpage.
    EXPECT_TRUE(inside) << "no \\special{\" line";
    return program + "showpage\n";
}

// The ink of the first page as Ghostscript's bbox device measures it; empty when none.
std::optional<PageBox> inkOfPage(const std::filesystem::path& file, std::string& output) {
    // The bbox device reports on stderr, which reaches the parser because runTool merges both
    // streams.
    ToolRun run = runTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + quoted(file));
    // Handed out even when no box is found, so that the caller can show what Ghostscript said.
    output = run.output;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) {
        PageBox box;
        // In a scanf format "%%" stands for one percent sign, so four of them match the two that
        // start the line. The rounded %%BoundingBox line does not match.
        if (std::sscanf(line.c_str(), "%%%%HiResBoundingBox: %lf %lf %lf %lf", &box.left,
                        &box.bottom, &box.right, &box.top) == 4 &&
            box.right > box.left) {
            // A blank page gives a box without width; it is passed over and the search goes on
            // with the next line.
            return box;
        }
    }
    return std::nullopt;
}

// The box that the TeX form reserves, "\vbox to N pt" high (TeX points, 1/72.27 inch) and as
// wide as its rule ("12cm" or "342pt"), with its top left corner where plain TeX starts the
// page: one inch from the left and from the top of a letter page 792 points high.
PageBox reservedBox(const std::string& text) {
    // Both factors lead to PostScript points, 72 to the inch: "342pt" becomes 340.72 and "12cm"
    // becomes 340.16.
    constexpr double kBigPointsPerTexPoint = 72.0 / 72.27;
    constexpr double kBigPointsPerCentimetre = 72.0 / 2.54;
    double height = 0, width = 0;
    // Room for the two characters that %2s may store and the closing null.
    char unit[3] = {};
    for (const std::string& line : linesOf(text)) {
        // A line that does not match leaves height as it was. This pattern must start the line,
        // while the rule below may stand anywhere in it.
        std::sscanf(line.c_str(), "\\vbox to %lf pt", &height);
        std::size_t rule = line.find("\\hrule width ");
        if (rule != std::string::npos) {
            std::sscanf(line.c_str() + rule, "\\hrule width %lf%2s", &width, unit);
        }
    }
    // Any unit other than "cm" counts as TeX points. If no rule was found the width stays 0, and
    // no ink can fit in the box.
    width *= std::string(unit) == "cm" ? kBigPointsPerCentimetre : kBigPointsPerTexPoint;
    // The top is 792 - 72 = 720. A height of 170 TeX points is 169.36 here, so the bottom lies at
    // 550.64.
    return {72.0, 720.0 - height * kBigPointsPerTexPoint, 72.0 + width, 720.0};
}

// Plain TeX reads a document that \inputs the figure as figure.tex; the caption's fonts are
// the null font, so that the figure is the page's only ink. True when document.dvi is made.
bool texReadsInto(const std::filesystem::path& folder, const std::string& text,
                  std::string_view what) {
    writeWholeFile(folder / "figure.tex", text);
    // \bf is redefined as well, because a caption that switches to it would otherwise bring back a
    // font with ink. \nopagenumbers removes the page number for the same reason.
    writeWholeFile(folder / "document.tex",
                   "\\nopagenumbers\\let\\bf\\nullfont\\nullfont\n\\input figure.tex\n\\bye\n");
    // The document names figure.tex without a folder, hence the cd. Nonstop mode and the empty
    // input keep TeX from waiting for an answer at the terminal.
    ToolRun run = runTool("cd " + quoted(folder) +
                          " && tex -interaction=nonstopmode document.tex </dev/null");
    // Both conditions are needed: TeX can end normally without any page, and then writes no DVI
    // file.
    bool read = run.status == 0 && std::filesystem::exists(folder / "document.dvi");
    EXPECT_TRUE(read) << what << ": TeX failed with status " << run.status << ":\n" << run.output;
    return read;
}

}  // namespace

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line end adds no empty line: "a\nb\n" and "a\nb" both give two lines, and an empty
    // text gives none.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaldervine-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer that ends in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) path = name.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The path is empty when the folder could not be made, and then there is nothing to remove.
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields an empty string, not an error.
    text << in.rdbuf();
    return text.str();
}

void writeWholeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    // The stream closes on return, so a tool started afterwards finds the whole text on disk.
    out << text;
}

PageLayout postscriptFrameForHeight(double centimetres) {
    PageLayout frame;
    frame.x2 = 256;
    // Rounding half the height and then doubling keeps y2 even: 6 cm gives 85.04, rounded to 85,
    // so y2 is 170.
    frame.y2 = static_cast<std::int16_t>(2 * std::nearbyint(36.0 * centimetres / 2.54));
    frame.showXScale = frame.showYScale = frame.showFrame = frame.showYLabels = true;
    return frame;
}

void expectMatchesGolden(std::string_view name, const std::string& text) {
    EXPECT_TRUE(matchesGolden("postscript/" + std::string(name), text));
}

void expectGhostscriptRenders(const std::string& text, bool tex, std::string_view what) {
    ScratchFolder folder;
    std::filesystem::path file = folder.path / "figure.ps";
    writeWholeFile(file, tex ? postscriptOfTexForm(text) : text);
    ToolRun run = runTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + quoted(file));
    // The exit status alone does not decide: the word "Error" in the output, with this capital,
    // fails the check too.
    bool clean = run.status == 0 && run.output.find("Error") == std::string::npos;
    EXPECT_TRUE(clean) << what << ": Ghostscript failed with status " << run.status << ":\n"
                       << run.output;
}

void expectEncapsulatedPostScript(const std::string& text, std::string_view what) {
    ScratchFolder folder;
    std::filesystem::path file = folder.path / "figure.eps";
    writeWholeFile(file, text);
    ToolRun run = runTool("epstool --test-eps " + quoted(file));
    EXPECT_EQ(run.status, 0) << what << ": epstool finds no conforming EPS file:\n" << run.output;
}

void expectPlainTexReads(const std::string& text, std::string_view what) {
    ScratchFolder folder;
    // The result can be dropped because texReadsInto has already recorded any failure.
    texReadsInto(folder.path, text, what);
}

void expectTexFigureDrawsInItsBox(const std::string& text, std::string_view what) {
    ScratchFolder folder;
    if (!texReadsInto(folder.path, text, what)) return;
    // The paper size makes the page 612 by 792 points, the size that reservedBox counts its top
    // edge from.
    ToolRun dvips = runTool("cd " + quoted(folder.path) +
                            " && dvips -q -T 8.5in,11in -o document.ps document.dvi");
    // A zero status is not enough, since dvips can warn that it ignored something and still finish
    // normally.
    if (dvips.status != 0 || dvips.output.find("ignored") != std::string::npos) {
        ADD_FAILURE() << what << ": dvips failed or left the PostScript out:\n" << dvips.output;
        return;
    }

    std::string output;
    std::optional<PageBox> ink = inkOfPage(folder.path / "document.ps", output);
    if (!ink) {
        ADD_FAILURE() << what << ": the figure drew nothing:\n" << output;
        return;
    }
    const PageBox box = reservedBox(text);
    EXPECT_TRUE(ink->left >= box.left && ink->right <= box.right && ink->bottom >= box.bottom &&
                ink->top <= box.top)
        << what << ": the ink " << *ink << " is not inside the reserved box " << box;
}

void expectFigureRenders(const std::string& text, bool tex, std::string_view what) {
    expectGhostscriptRenders(text, tex, what);
    if (tex) {
        expectTexFigureDrawsInItsBox(text, what);
    } else {
        expectEncapsulatedPostScript(text, what);
    }
}

namespace {

// The four numbers after `key` in `text`, as "%%BoundingBox:95  567  415  740" has them.
PageBox boxAfter(const std::string& text, const std::string& key) {
    PageBox box;
    std::size_t at = text.find(key);
    if (at == std::string::npos) return box;
    std::istringstream numbers(text.substr(at + key.size()));
    numbers >> box.left >> box.bottom >> box.right >> box.top;
    // Fewer than four readable numbers give a box of zeros, not one that is partly filled.
    return numbers ? box : PageBox{};
}

// The next number of a PGM header, past blanks and "#" comments that run to the line's end.
int headerNumber(std::istream& in) {
    in >> std::ws;
    // A loop, because several comment lines may follow one another.
    while (in.peek() == '#') {
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        in >> std::ws;
    }
    int value = 0;
    in >> value;
    return value;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const PageBox& box) {
    return out << "[" << box.left << ", " << box.bottom << "; " << box.right << ", " << box.top
               << "]";
}

PageBox declaredBoundingBox(const std::string& text) {
    return boxAfter(text, "%%BoundingBox:");
}

PageBox inkBoundingBox(const std::string& text) {
    ScratchFolder folder;
    std::filesystem::path file = folder.path / "figure.ps";
    writeWholeFile(file, text);
    std::string output;
    return inkOfPage(file, output).value_or(PageBox{});
}

::testing::AssertionResult inkInsideBoundingBox(const std::string& text) {
    const PageBox declared = declaredBoundingBox(text);
    const PageBox ink = inkBoundingBox(text);
    // inkBoundingBox gives zeros both for a blank page and for a failed run, so both end here.
    if (ink.right <= ink.left) return ::testing::AssertionFailure() << "no ink on the page";
    bool inside = ink.left >= declared.left && ink.bottom >= declared.bottom &&
                  ink.right <= declared.right && ink.top <= declared.top;
    if (inside) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "ink " << ink.left << " " << ink.bottom << " " << ink.right << " " << ink.top
           << " outside the bounding box " << declared.left << " " << declared.bottom << " "
           << declared.right << " " << declared.top;
}

std::string renderedPage(const std::string& text) {
    ScratchFolder folder;
    std::filesystem::path file = folder.path / "figure.ps";
    std::filesystem::path page = folder.path / "page.pgm";
    writeWholeFile(file, text);
    // At 72 dots per inch one pixel is one point. FIXEDMEDIA keeps the page at the size given by
    // -g even if the figure asks for another.
    ToolRun run = runTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r72 -g" +
                          std::to_string(kPageColumns) + "x" + std::to_string(kPageRows) +
                          " -dFIXEDMEDIA -sOutputFile=" + quoted(page) + " " + quoted(file));
    if (run.status != 0) return {};
    // A raw PGM: "P5", the width, the height and the largest grey, then the pixels.
    std::istringstream in(readWholeFile(page));
    std::string magic;
    in >> magic;
    const int columns = headerNumber(in);
    const int rows = headerNumber(in);
    headerNumber(in);  // the largest grey
    // Exactly one blank separates the header from the pixels. Skipping all white space would also
    // swallow first pixels with values such as 10 or 32.
    in.get();
    // A result that is not empty therefore has 612 * 792 = 484704 bytes, and the pixel at a row
    // and column is at row * 612 + column.
    if (magic != "P5" || columns != kPageColumns || rows != kPageRows) return {};
    std::string pixels(static_cast<std::size_t>(columns * rows), '\0');
    in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // A file with too few pixels sets the stream's fail state and gives an empty string.
    return in ? pixels : std::string{};
}

}  // namespace kaldervine::testing
