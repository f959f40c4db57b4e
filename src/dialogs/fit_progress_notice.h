// The console's word that a long likelihood fit is working: one line, written once the fit
// has run for half a second, at most once per fit; a fast fit writes nothing.
#pragma once

#include "numerics/fit/whittle_fit.h"
#include "platform/console.h"

namespace kaldervine {

// Seconds on a monotonic clock; `user` is the clock's own data (none for the steady clock).
struct FitClock {
    double (*seconds)(void* user) = nullptr;
    void* user = nullptr;
};

// The steady clock of the machine.
FitClock steadyFitClock();

// The state of one fit's notice, alive as long as the fit runs.
struct FitProgressNotice {
    Console* console = nullptr;
    FitClock clock;
    double start = 0.0;  // clock seconds when the fit began
    bool written = false;
};

// The notice for a fit beginning now on `clock`.
FitProgressNotice startFitProgressNotice(Console& console, FitClock clock);
// The fit's progress hook that serves `notice`.
WhittleProgress fitProgressHook(FitProgressNotice& notice);

}  // namespace kaldervine
