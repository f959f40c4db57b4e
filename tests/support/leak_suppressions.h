// The leaks of system libraries that the sanitizer build is told to ignore, for the tests and
// for the built program that the tests run with a window.
#pragma once

#include <cstdio>
#include <string>

namespace kaldervine::testing {

// libdbus keeps its session connection's buffers for the life of the process (SDL's X11 driver
// opens that connection and SDL 2.26 cannot shut libdbus down). Fontconfig keeps the patterns
// of the fonts that Cairo has looked up in its caches for the life of the process.
inline constexpr const char* kLeakSuppressions = "leak:libdbus-1.so\nleak:libfontconfig.so\n";

// Writes them to a file for LSAN_OPTIONS=suppressions=<path> of a child program.
inline bool writeLeakSuppressions(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    const bool written = std::fputs(kLeakSuppressions, file) >= 0;
    return std::fclose(file) == 0 && written;
}

}  // namespace kaldervine::testing
