// The golden, Ghostscript and TeX checks of the figure-file tests. Tools run through the
// shell with their output gathered, in scratch folders of their own.
#include "postscript/figure_checks.h"

#include "support/golden_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace kaldervine::testing {
namespace {

// Checks figure text in two ways: against stored golden files, and by having Ghostscript and TeX
// read it. The tool checks write the text into a ScratchFolder, run a shell command through
// runTool and judge its exit status together with its output or the file it made. A figure in TeX
// form goes through both tools: its PostScript is first cut out for Ghostscript, then the whole
// text is read by TeX. Failures are reported with EXPECT, so the calling test goes on to its next
// figure.
struct ToolRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

ToolRun runTool(const std::string& command) {
    ToolRun run;
    // The redirection is added at the end of the command, so in a list such as "cd ... && tex ..."
    // it applies to the last program only.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    // The pipe has been read to its end by now; closing it earlier could stop a tool that was
    // still writing.
    int raw = ::pclose(pipe);
    // A tool ended by a signal has no exit status and gets -1, the same as a pipe that could not
    // be opened. A tool that is not installed gives the shell's 127, so it fails the check rather
    // than being skipped.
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

// The PostScript inside the TeX group, as a program of its own.
std::string postscriptOfTexForm(const std::string& text) {
    std::string program;
    bool inside = false;
    for (const std::string& line : linesOf(text)) {
        if (line == "\\special{postscript") {
            inside = true;
        } else if (line == "showpage}") {
            // The closing line carries the brace of the TeX group, which is not PostScript, so it
            // is left out and a bare showpage is added after the loop.
            break;
        } else if (inside) {
            program += line + "\n";
        }
    }
    EXPECT_TRUE(inside) << "no \\special{postscript line";
    return program + "showpage\n";
}

}  // namespace

// Newlines are dropped and one at the very end adds no empty line: "a\n\nb\n" gives "a", "" and
// "b". The line counts in the figure tests rest on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kaldervine-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a
    // terminating null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) != nullptr) path = name.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which inside a
    // destructor would end the test program.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeWholeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

PageLayout postscriptFrameForHeight(double centimetres) {
    PageLayout frame;
    frame.x2 = 256;
    // Half the height is rounded and then doubled, so the result is always even. For 10 cm, 36 *
    // 10 / 2.54 is 141.73, which rounds to 142 and gives 284.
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
    // The output is searched as well, so an error that is printed still fails the check when the
    // exit status is 0.
    bool clean = run.status == 0 && run.output.find("Error") == std::string::npos;
    EXPECT_TRUE(clean) << what << ": Ghostscript failed with status " << run.status << ":\n"
                       << run.output;
}

void expectPlainTexReads(const std::string& text, std::string_view what) {
    ScratchFolder folder;
    writeWholeFile(folder.path / "figure.tex", text);
    writeWholeFile(folder.path / "document.tex", "\\input figure.tex\n\\bye\n");
    // TeX looks for figure.tex in its working directory and writes its log and DVI there, hence
    // the cd. Nonstop mode and the empty input keep it from waiting for an answer after an error.
    ToolRun run = runTool("cd " + quoted(folder.path) +
                          " && tex -interaction=nonstopmode document.tex </dev/null");
    // TeX writes no DVI file for a document without pages, so its presence shows that the figure
    // was typeset.
    bool read = run.status == 0 && std::filesystem::exists(folder.path / "document.dvi");
    EXPECT_TRUE(read) << what << ": TeX failed with status " << run.status << ":\n" << run.output;
}

void expectFigureRenders(const std::string& text, bool tex, std::string_view what) {
    expectGhostscriptRenders(text, tex, what);
    if (tex) expectPlainTexReads(text, what);
}

}  // namespace kaldervine::testing
