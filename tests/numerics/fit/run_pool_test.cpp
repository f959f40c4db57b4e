// The kept threads of a fit: each batch runs once on each thread asked for, the caller's as
// thread 0, whatever the batches before asked for.
#include "numerics/fit/run_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

namespace kaldervine {
namespace {

TEST(RunPoolConcurrent, EachBatchRunsOnceOnEachThreadAskedFor) {
    RunPool pool;
    // Growing, shrinking (kept threads beyond the batch stay idle) and growing again.
    for (const int threads : {4, 1, 3, 6, 2, 6}) {
        std::array<std::atomic<int>, 8> runs{};
        std::atomic<bool> callerIsZero{false};
        const std::thread::id caller = std::this_thread::get_id();
        const std::function<void(int)> work = [&](int thread) {
            ++runs[static_cast<std::size_t>(thread)];
            if (thread == 0) callerIsZero = std::this_thread::get_id() == caller;
        };
        runOnPool(pool, threads, work);
        for (int t = 0; t < 8; ++t)
            EXPECT_EQ(runs[static_cast<std::size_t>(t)].load(), t < threads ? 1 : 0)
                << threads << " threads, thread " << t;
        EXPECT_TRUE(callerIsZero) << threads;
    }
}

TEST(RunPoolConcurrent, ManyShortBatchesEachReturnOnlyWhenAllHaveRun) {
    RunPool pool;
    std::atomic<long> total{0};
    for (int batch = 0; batch < 2000; ++batch) {
        std::atomic<int> ran{0};
        const std::function<void(int)> work = [&](int) {
            ++ran;
            ++total;
        };
        runOnPool(pool, 1 + batch % 4, work);
        ASSERT_EQ(ran.load(), 1 + batch % 4) << batch;
    }
    EXPECT_EQ(total.load(), 5000);
}

}  // namespace
}  // namespace kaldervine
