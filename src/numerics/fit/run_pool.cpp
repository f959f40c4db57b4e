/*
 * Runs a batch of work on the calling thread and on threads that sleep between batches. The caller
 * publishes a batch under the mutex by raising its number, which wakes the kept threads, then
 * waits until their busy count is back at zero. Independent items are shared out over such a batch
 * by an atomic counter.
 */
#include "numerics/fit/run_pool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <system_error>

namespace kaldervine {
namespace {

// Kept thread `index` (1..): each batch it is wanted for, its share; then it waits again.
void keptThread(RunPool& pool, int index) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(pool.mutex);
    for (;;) {
        pool.wake.wait(lock, [&] { return pool.closing || pool.batch != seen; });
        if (pool.closing) return;
        seen = pool.batch;
        // A thread just started may still see the previous batch's number; its index lies above
        // that batch's `wanted`, so it waits again.
        if (index > pool.wanted) continue;
        const std::function<void(int)>& work = *pool.work;
        lock.unlock();
        work(index);
        lock.lock();
        if (--pool.busy == 0) pool.done.notify_one();
    }
}

// Up to `count` kept threads; fewer where the system refuses more.
void grow(RunPool& pool, int count) {
    while (pool.threads.size() < static_cast<std::size_t>(count)) {
        const int index = static_cast<int>(pool.threads.size()) + 1;
        try {
            pool.threads.emplace_back(keptThread, std::ref(pool), index);
        } catch (const std::system_error&) {
            return;
        }
    }
}

}  // namespace

RunPool::~RunPool() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        closing = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void runOnPool(RunPool& pool, int threads, const std::function<void(int)>& work) {
    grow(pool, threads - 1);
    // Counts only threads that exist: with 8 asked for and 4 kept, `busy` starts at 4, where 7
    // would never reach zero.
    const int helpers = std::min(threads - 1, static_cast<int>(pool.threads.size()));
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        pool.work = &work;
        pool.wanted = helpers;
        pool.busy = helpers;
        ++pool.batch;
    }
    pool.wake.notify_all();
    work(0);
    std::unique_lock<std::mutex> lock(pool.mutex);
    // Kept threads call `work` through a pointer to the caller's object, so it must outlive their
    // shares.
    pool.done.wait(lock, [&] { return pool.busy == 0; });
}

void shareOnPool(RunPool& pool, int threads, int count, const std::function<void(int, int)>& work) {
    if (threads <= 1) {
        for (int k = 0; k < count; ++k) work(k, 0);
        return;
    }
    std::atomic<int> next{0};
    const std::function<void(int)> share = [&](int thread) {
        // With count 3 and two threads, 0, 1 and 2 are worked; the draws 3 and 4 end the loops.
        for (int k = next++; k < count; k = next++) work(k, thread);
    };
    runOnPool(pool, threads, share);
}

}  // namespace kaldervine
