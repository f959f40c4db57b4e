// The one file to remove on the way out, kept where a signal handler can reach it: a fixed
// buffer and a flag, since a handler may neither allocate nor lock.
#include "platform/exit_cleanup.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

namespace kaldervine {
namespace {

char exitFile[PATH_MAX + 1] = {};
volatile std::sig_atomic_t exitFileSet = 0;  // exitFile holds a whole path to remove

}  // namespace

void removeOnExit(const char* path) {
    exitFileSet = 0;
    const std::size_t length = std::strlen(path);
    if (length > PATH_MAX) return;
    std::memcpy(exitFile, path, length + 1);
    exitFileSet = 1;
}

void keepOnExit() {
    exitFileSet = 0;
}

void removeExitFile() {
    if (exitFileSet == 0) return;
    exitFileSet = 0;
    (void)::unlink(exitFile);
}

}  // namespace kaldervine
