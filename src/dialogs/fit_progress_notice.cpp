// The notice of a long likelihood fit, written from the fit's progress hook.
#include "dialogs/fit_progress_notice.h"

#include <chrono>

namespace kaldervine {
namespace {

// A fit that has run this long (seconds) is said to be working.
constexpr double kNoticeDelay = 0.5;

double steadySeconds(void* /*user*/) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

void reportFitProgress(void* user) {
    auto& notice = *static_cast<FitProgressNotice*>(user);
    if (notice.written) return;
    if (notice.clock.seconds(notice.clock.user) - notice.start < kNoticeDelay) return;
    writeLine(*notice.console, "    The likelihood fit is working: this may take a few seconds.");
    notice.written = true;
}

}  // namespace

FitClock steadyFitClock() {
    FitClock clock;
    clock.seconds = steadySeconds;
    return clock;
}

FitProgressNotice startFitProgressNotice(Console& console, FitClock clock) {
    FitProgressNotice notice;
    notice.console = &console;
    notice.clock = clock;
    notice.start = clock.seconds(clock.user);
    return notice;
}

WhittleProgress fitProgressHook(FitProgressNotice& notice) {
    WhittleProgress progress;
    progress.report = reportFitProgress;
    progress.user = &notice;
    return progress;
}

}  // namespace kaldervine
