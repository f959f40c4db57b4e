// A run started ahead of its turn: one thread claims it, the caller sees its early value before
// it is done, and the run sees the caller's cancellation.
#include "numerics/fit/ahead_slot.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>

namespace kaldervine {
namespace {

TEST(AheadSlotConcurrent, OnlyOneOfManyThreadsClaimsARun) {
    AheadSlot slot;
    std::atomic<int> claims{0};
    std::array<std::thread, 6> threads;
    for (std::thread& thread : threads)
        thread = std::thread([&] {
            if (claimAhead(slot)) ++claims;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(claims.load(), 1);
    EXPECT_EQ(slot.state.load(), AheadState::Running);
}

// The run holds back its end until the caller has seen its early value and cancelled it, so the
// caller's wait for the early value must return before the run is done.
TEST(AheadSlotConcurrent, TheCallerTakesTheEarlyValueAndCancelsTheRest) {
    AheadSlot slot;
    ASSERT_TRUE(claimAhead(slot));
    double result = 0.0;
    std::thread run([&] {
        publishEarly(slot, 0.25);
        while (!aheadCancelled(slot)) std::this_thread::yield();
        result = 1.0;  // what the caller reads once the run is done
        finishAhead(slot);
    });
    EXPECT_EQ(awaitEarly(slot), AheadState::Early);
    EXPECT_EQ(slot.early, 0.25);
    cancelAhead(slot);
    awaitDone(slot);
    EXPECT_EQ(result, 1.0);
    run.join();
}

// A run that ends without an early value (its first rule could not be built) leaves NaN, which
// no bound accepts.
TEST(AheadSlotConcurrent, ARunDoneWithoutAnEarlyValueLeavesNaN) {
    AheadSlot slot;
    ASSERT_TRUE(claimAhead(slot));
    std::thread run([&] { finishAhead(slot); });
    EXPECT_EQ(awaitEarly(slot), AheadState::Done);
    EXPECT_TRUE(std::isnan(slot.early));
    run.join();
}

}  // namespace
}  // namespace kaldervine
