// A run that the calling thread takes in turn and that a kept thread may have started ahead of
// it. The caller waits only for what it needs of the run (its early value, or the whole) and
// cancels what it no longer needs; the run looks at its cancellation between its steps.
#pragma once

#include <atomic>
#include <limits>

namespace kaldervine {

enum class AheadState : int {
    Open,     // no thread has claimed the run
    Running,  // claimed, its early value not yet known
    Early,    // running, its early value known
    Done,     // finished: its result stands, or it was cancelled
};

struct AheadSlot {
    std::atomic<AheadState> state{AheadState::Open};
    std::atomic<bool> cancelled{false};
    // Written by the run before it makes the state Early or Done; NaN where it never knew one.
    double early = std::numeric_limits<double>::quiet_NaN();
};

// Open -> Running for the calling thread; false where another thread claimed the run first.
bool claimAhead(AheadSlot& slot);
// Running -> Early, with the value.
void publishEarly(AheadSlot& slot, double value);
// -> Done: the run's result is written.
void finishAhead(AheadSlot& slot);
// Waits until the run has its early value or is done, and returns that state.
AheadState awaitEarly(const AheadSlot& slot);
void awaitDone(const AheadSlot& slot);
void cancelAhead(AheadSlot& slot);
bool aheadCancelled(const AheadSlot& slot);

}  // namespace kaldervine
