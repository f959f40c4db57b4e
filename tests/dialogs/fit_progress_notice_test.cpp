// The notice of a long likelihood fit on a fake clock: nothing before half a second, one line
// after it, and never a second line in the same fit; through the fit itself as well.
#include "dialogs/fit_progress_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "numerics/fit/misspecified_fit.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/process_sampling.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

const std::string kNotice = "    The likelihood fit is working: this may take a few seconds.\n";

// A clock that reads `now` and then moves on by `tick` (seconds).
struct FakeClock {
    double now = 100.0;
    double tick = 0.0;
};

double fakeSeconds(void* user) {
    auto& clock = *static_cast<FakeClock*>(user);
    const double seconds = clock.now;
    clock.now += clock.tick;
    return seconds;
}

FitClock clockOf(FakeClock& fake) {
    return FitClock{fakeSeconds, &fake};
}

TEST(FitProgressNotice, OneLineOnceHalfASecondHasPassed) {
    Console console;
    console.scripted = true;
    FakeClock fake;
    FitProgressNotice notice = startFitProgressNotice(console, clockOf(fake));
    const WhittleProgress hook = fitProgressHook(notice);
    // Elapsed seconds at each report, and the transcript after it.
    const struct {
        double elapsed;
        const char* transcript;
    } reports[] = {{0.0, ""},
                   {0.2, ""},
                   {0.4999, ""},
                   {0.5, kNotice.c_str()},
                   {0.7, kNotice.c_str()},
                   {30.0, kNotice.c_str()}};
    for (const auto& report : reports) {
        fake.now = 100.0 + report.elapsed;
        hook.report(hook.user);
        EXPECT_EQ(console.transcript, report.transcript) << "at " << report.elapsed << " s";
    }
}

// A likelihood fit of ARMA(2, 2) to an AR(2) with contamination runs tens of local runs: on a
// clock that moves 0.1 s at each reading it passes half a second and says so once; on a clock
// that stands still it writes nothing, as a fast fit does.
TEST(FitProgressNotice, TheLikelihoodFitReportsThroughTheHook) {
    ArmaModel specified = makeModel({1.0, -1.2, 0.8}, {1.0});
    ASSERT_TRUE(computeAutocovariances(specified, 5));
    const SampledProcess data = sampleProcess(specified, 3, 5, true, 0.3);
    ASSERT_TRUE(data.sampled);
    for (const double tick : {0.1, 0.0}) {
        Console console;
        console.scripted = true;
        FakeClock fake;
        fake.tick = tick;
        FitProgressNotice notice = startFitProgressNotice(console, clockOf(fake));
        const FitResult result = fitSampledProcess(FitMethod::Likelihood, specified, data,
                                                   FitOrders{2, 2}, fitProgressHook(notice));
        ASSERT_EQ(result.status, FitStatus::Fitted) << result.reason;
        EXPECT_EQ(console.transcript, tick > 0.0 ? kNotice : std::string()) << "tick " << tick;
    }
}

}  // namespace
}  // namespace kaldervine
