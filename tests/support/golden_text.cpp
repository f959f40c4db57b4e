// Golden texts: compared, or rewritten on request.
#include "support/golden_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace kaldervine::testing {
namespace {

// Compares a text byte for byte with a stored file, or overwrites that file when the environment
// asks for it. matchesGolden decides between the two and, on a mismatch, has firstDifference split
// both texts into lines to name the place where they part. withScratchFolderNamed serves texts
// that contain a folder's path: applied before the comparison, it makes them independent of where
// the test ran.
bool updateRequested() {
    const char* flag = std::getenv("KALDERVINE_UPDATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

// getline drops the newline, so "a" and "a\n" both give the single line "a".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first line where the two texts part, with both versions of it.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::vector<std::string> want = linesOf(expected), got = linesOf(actual);
    std::size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    std::ostringstream report;
    report << "first difference at line " << line + 1
           << ":\n  golden:  " << (line < want.size() ? want[line] : "<end>")
           << "\n  written: " << (line < got.size() ? got[line] : "<end>");
    // The texts differ, yet all their lines agree, so only a final newline can be the cause.
    if (line >= want.size() && line >= got.size()) report << "\n  (the line ends differ)";
    return report.str();
}

}  // namespace

::testing::AssertionResult matchesGolden(const std::string& relativePath, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(KALDERVINE_TEST_DATA) / relativePath;
    // In this mode nothing is compared, and the test passes once the text is written.
    if (updateRequested()) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return ::testing::AssertionFailure() << "cannot rewrite " << path;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "no golden file " << path << " (KALDERVINE_UPDATE_GOLDEN=1 writes it)";
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << relativePath << " differs from its golden file, "
                                         << firstDifference(expected.str(), text);
}

std::string withScratchFolderNamed(std::string text, const std::string& folder) {
    const std::string placeholder = "<folder>";
    // An empty folder would match at every position, and the loop below would insert placeholders
    // without end.
    if (folder.empty()) return text;
    // The search resumes after the inserted placeholder, so its own text is not searched again.
    // With folder "/tmp/a", "/tmp/a/x.ps" becomes "<folder>/x.ps" and the search goes on at index
    // 8.
    for (std::size_t at = text.find(folder); at != std::string::npos;
         at = text.find(folder, at + placeholder.size())) {
        text.replace(at, folder.size(), placeholder);
    }
    return text;
}

}  // namespace kaldervine::testing
