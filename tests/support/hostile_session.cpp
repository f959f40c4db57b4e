// Sessions typed from arbitrary bytes, with their file names kept inside a scratch folder.
#include "support/hostile_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "support/scripted_session.h"

namespace kaldervine::testing {

// `kConfinedNames[4]` is "folder", so the index has to follow any reordering of that array.
// `mkdir` makes one level only, so `scratch` itself must already exist.
bool prepareScratchFolder(const std::string& scratch) {
    std::string folder = scratch + "/" + std::string(kConfinedNames[4]);
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// The same typed bytes give the same name in every run, so a session can be repeated exactly.
std::string confinedFileName(std::string_view typed, const std::string& scratch) {
    if (typed.empty()) return {};
    unsigned sum = 0;
    // Unsigned arithmetic wraps on long names instead of overflowing, and `unsigned char` keeps
    // bytes above 127 positive. With seven names, "a" sums to 97 and 97 % 7 = 6 gives
    // "file-a/inside"; "ab" sums to 97 * 31 + 98 = 3105 and gives index 4, "folder".
    for (unsigned char c : typed) sum = sum * 31u + c;
    constexpr std::size_t count = std::size(kConfinedNames);
    return scratch + "/" + std::string(kConfinedNames[sum % count]);
}

bool awaitsFileName(const Console& console) {
    std::string_view text = console.transcript;
    std::size_t lineStart = text.find_last_of('\n');
    // Only the unfinished last line counts: a transcript ending in a line end leaves `last` empty,
    // and the answer is false.
    std::string_view last = lineStart == std::string_view::npos ? text : text.substr(lineStart + 1);
    return last.starts_with("    Name the ") && last.ends_with(" = ");
}

void confineFileNames(Console& console, std::string& line, void* scratch) {
    if (awaitsFileName(console)) line = confinedFileName(line, *static_cast<std::string*>(scratch));
}

std::deque<std::string> hostileLines(std::string_view bytes) {
    std::deque<std::string> lines;
    while (!bytes.empty() && lines.size() < kMaxHostileLines) {
        std::size_t end = bytes.find('\n');
        // Without a further line end `end` is `npos`, and `substr` takes all the remaining bytes.
        // "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
        lines.emplace_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    }
    return lines;
}

bool showsNonFiniteNumber(std::string_view text) {
    constexpr std::string_view separators = " \t\n=()[]";
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(separators, at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(separators, start);
        std::string_view word =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // One sign is dropped and the whole word is then compared, so "-inf" matches but "info"
        // does not.
        if (word.starts_with('-')) word.remove_prefix(1);
        if (word == "nan" || word == "inf") return true;
        at = end == std::string_view::npos ? text.size() : end;
    }
    return false;
}

namespace {

// The regular files among the confined names: read, checked, removed.
bool filesShowNonFiniteNumber(const std::string& scratch) {
    bool shown = false;
    for (std::string_view name : kConfinedNames) {
        std::string path = scratch + "/" + std::string(name);
        struct stat status {};
        // `stat` fails for names whose file was not written, and the folder is not a regular file;
        // both are passed over.
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The earlier result stands first so that it is kept; the loop goes on after a hit because
        // the remaining files still have to be removed.
        shown = shown || showsNonFiniteNumber(text.str());
        ::unlink(path.c_str());
    }
    return shown;
}

}  // namespace

HostileRun runHostileSession(std::string_view bytes, const std::string& scratch) {
    ScriptedProgram program(hostileLines(bytes));
    // The filter's context is a non-const pointer, so it gets this copy, which must stay alive
    // until `program.run()` returns.
    std::string folder = scratch;
    program.console.typedLineFilter = confineFileNames;
    program.console.typedLineContext = &folder;
    HostileRun run;
    run.status = program.run();
    run.transcript = std::move(program.console.transcript);
    run.windowOpen = program.window.open;
    run.nonFiniteShown = showsNonFiniteNumber(run.transcript) || filesShowNonFiniteNumber(scratch);
    return run;
}

}  // namespace kaldervine::testing
