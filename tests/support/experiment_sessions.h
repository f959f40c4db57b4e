// Whole sessions as a user types them: the typical experiment and one session through each
// entry form, with every figure and the results file written. Shared by the end-of-input
// tests, the hostile-input tests and the fuzzer's seed corpus.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace kaldervine::testing {

struct TypedLine {
    std::string text;
    bool atMainMenu = false;  // the answer to the main menu's "Select a number" prompt
};

struct Session {
    std::string name;
    std::vector<TypedLine> lines;
    std::vector<std::string> writtenFiles;  // the names typed for files, as in `lines`
};

// The sessions, with every file named inside `folder` (a path without the trailing slash;
// empty for names relative to the working folder).
std::vector<Session> experimentSessions(const std::string& folder);
// The first `count` typed lines.
std::deque<std::string> typedLines(const Session& session, std::size_t count);
// All lines, each followed by "\n": what a user types into the program's standard input.
std::string typedInput(const Session& session, std::size_t count);

}  // namespace kaldervine::testing
