/*
 * Hands a run's results between threads through one atomic state, whose release stores pair with
 * the waiters' acquire loads.
 */
#include "numerics/fit/ahead_slot.h"

namespace kaldervine {

bool claimAhead(AheadSlot& slot) {
    AheadState open = AheadState::Open;
    return slot.state.compare_exchange_strong(open, AheadState::Running, std::memory_order_acq_rel);
}

void publishEarly(AheadSlot& slot, double value) {
    // Written before the release store, so a waiter that reads Early also sees this value.
    slot.early = value;
    slot.state.store(AheadState::Early, std::memory_order_release);
    slot.state.notify_all();
}

void finishAhead(AheadSlot& slot) {
    slot.state.store(AheadState::Done, std::memory_order_release);
    slot.state.notify_all();
}

AheadState awaitEarly(const AheadSlot& slot) {
    for (;;) {
        const AheadState now = slot.state.load(std::memory_order_acquire);
        if (now == AheadState::Early || now == AheadState::Done) return now;
        // Claiming notifies nobody: a waiter that saw Open may sleep through Running until Early
        // or Done wakes it.
        slot.state.wait(now, std::memory_order_acquire);
    }
}

void awaitDone(const AheadSlot& slot) {
    for (;;) {
        const AheadState now = slot.state.load(std::memory_order_acquire);
        if (now == AheadState::Done) return;
        slot.state.wait(now, std::memory_order_acquire);
    }
}

void cancelAhead(AheadSlot& slot) {
    // Relaxed suffices because the flag publishes no other data; the state is untouched, so
    // awaitDone still needs finishAhead.
    slot.cancelled.store(true, std::memory_order_relaxed);
}

bool aheadCancelled(const AheadSlot& slot) {
    return slot.cancelled.load(std::memory_order_relaxed);
}

}  // namespace kaldervine
