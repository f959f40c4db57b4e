// Whole sessions typed from arbitrary bytes, for the fuzzer and its regression tests: the
// bytes split into lines, every file name the program asks for confined to a scratch folder.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace kaldervine::testing {

// The names a confined file name can become, relative to the scratch folder: four plain
// files, a folder, a name in a missing folder and a path through a regular file (the last
// three cannot be written).
constexpr std::string_view kConfinedNames[] = {"file-a", "file-b",       "file-c",       "file-d",
                                               "folder", "missing/file", "file-a/inside"};

// Creates the scratch folder's "folder" (the name that is a folder); true when it exists.
bool prepareScratchFolder(const std::string& scratch);
// The typed name made safe: empty stays empty (the user declines the file); anything else
// becomes scratch + "/" + one of kConfinedNames, chosen by the typed bytes.
std::string confinedFileName(std::string_view typed, const std::string& scratch);
// True when the console's transcript ends with a file-name prompt ("    Name the ... = ").
bool awaitsFileName(const Console& console);
// The console's typed-line filter: after a file-name prompt the line becomes its confined
// name. The context is the scratch folder (a std::string).
void confineFileNames(Console& console, std::string& line, void* scratch);

// Lines of the bytes: split at "\n" (a last line without it counts); at most kMaxHostileLines.
constexpr std::size_t kMaxHostileLines = 400;
std::deque<std::string> hostileLines(std::string_view bytes);

// True when a word of the text (blanks and "=" separate words) is a number that is not
// finite as the C library writes it: "nan", "-nan", "inf", "-inf".
bool showsNonFiniteNumber(std::string_view text);

struct HostileRun {
    int status = -1;              // the exit status: 0 at the exit entry or the main menu, else 3
    std::string transcript;       // what the console showed
    bool windowOpen = true;       // the window after the run (must be false)
    bool nonFiniteShown = false;  // in the transcript or in a file written
};
// The whole program from its introduction on these typed bytes, with a headless window. The
// files written in the scratch folder are read (for nonFiniteShown) and removed.
HostileRun runHostileSession(std::string_view bytes, const std::string& scratch);

}  // namespace kaldervine::testing
