// SIGPIPE held for a scope: a write into a pipe with no reader fails with EPIPE and the
// program goes on, with nothing left pending and the thread's mask as it was.
#include "platform/held_broken_pipe.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace kaldervine {
namespace {

bool pipeHeld() {
    sigset_t mask;
    sigemptyset(&mask);
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, SIGPIPE) == 1;
}

bool pipePending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

// A write into a pipe whose reading end is closed; its errno, 0 where it was written.
int writeWithoutReader() {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) return -1;
    ::close(ends[0]);
    const char byte = 'x';
    const int error = ::write(ends[1], &byte, 1) < 0 ? errno : 0;
    ::close(ends[1]);
    return error;
}

TEST(HeldBrokenPipe, AWriteWithoutAReaderFailsAndLeavesNothingPending) {
    ASSERT_FALSE(pipeHeld());
    {
        const HeldBrokenPipe held;
        EXPECT_TRUE(pipeHeld());
        EXPECT_EQ(writeWithoutReader(), EPIPE);
        EXPECT_TRUE(pipePending());
    }
    EXPECT_FALSE(pipeHeld());
    EXPECT_FALSE(pipePending());
}

TEST(HeldBrokenPipe, ASignalHeldBeforeStaysHeldAndPending) {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipe, &before);
    {
        const HeldBrokenPipe held;
        EXPECT_EQ(writeWithoutReader(), EPIPE);
    }
    EXPECT_TRUE(pipeHeld());
    EXPECT_TRUE(pipePending());
    const timespec now{};
    sigtimedwait(&pipe, nullptr, &now);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace
}  // namespace kaldervine
