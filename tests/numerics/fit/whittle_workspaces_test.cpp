// The fits' workspaces kept between fits: one given back is lent again, and fits running at
// once each have their own.
#include "numerics/fit/whittle_workspaces.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace kaldervine {
namespace {

TEST(BorrowedWhittleWorkspace, OneGivenBackIsLentAgainAndOneInUseIsNot) {
    const WhittleWorkspace* first = nullptr;
    {
        const BorrowedWhittleWorkspace borrowed;
        first = borrowed.workspace.get();
        const BorrowedWhittleWorkspace alongside;
        EXPECT_NE(alongside.workspace.get(), first);
    }
    const BorrowedWhittleWorkspace again;
    const BorrowedWhittleWorkspace other;
    EXPECT_TRUE(again.workspace.get() == first || other.workspace.get() == first);
}

// Run under ThreadSanitizer: fits on several threads borrow and give back at once, and no two
// hold the same workspace.
TEST(BorrowedWhittleWorkspaceConcurrent, FitsAtOnceHoldWorkspacesOfTheirOwn) {
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int round = 0; round < 50; ++round) {
                const BorrowedWhittleWorkspace borrowed;
                borrowed.workspace->threads = t + 1;  // written by its holder alone
                std::this_thread::yield();
                EXPECT_EQ(borrowed.workspace->threads, t + 1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace
}  // namespace kaldervine
