/*
 * Blocks SIGPIPE on the calling thread at construction and restores the earlier mask at
 * destruction, first consuming a signal left pending in between.
 */
#include "platform/held_broken_pipe.h"

#include <pthread.h>

#include <ctime>

namespace kaldervine {
namespace {

sigset_t brokenPipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

}  // namespace

HeldBrokenPipe::HeldBrokenPipe() {
    const sigset_t pipe = brokenPipe();
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
}

HeldBrokenPipe::~HeldBrokenPipe() {
    if (sigismember(&before, SIGPIPE) == 0) {
        sigset_t pending;
        sigemptyset(&pending);
        if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const sigset_t pipe = brokenPipe();
            // The zero timeout keeps sigtimedwait from waiting; a signal still pending would be
            // delivered once the mask is restored.
            const timespec now{};
            sigtimedwait(&pipe, nullptr, &now);
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace kaldervine
