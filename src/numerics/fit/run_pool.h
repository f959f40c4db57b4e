// Threads kept for a fit's batches of independent runs: a fit of order (8, 8) hands out some
// twenty batches (the ladder's antidiagonals, the starts, the rounds of hops), and starting and
// joining fourteen threads for each cost about 1 ms a batch, a third of such a fit's time on
// fifteen processors.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kaldervine {

// The kept threads and the batch they are given. Started as batches first want them, and
// joined when the pool goes; neither copied nor moved.
struct RunPool {
    std::mutex mutex;
    std::condition_variable wake;  // a batch is given, or the pool closes
    std::condition_variable done;  // the last kept thread of a batch finished its share
    std::vector<std::thread> threads;
    const std::function<void(int)>* work = nullptr;  // the batch's work for thread 1..
    int wanted = 0;                                  // threads 1..wanted take the batch
    int busy = 0;                                    // of those, not yet finished
    std::uint64_t batch = 0;                         // counts the batches given
    bool closing = false;

    RunPool() = default;
    RunPool(const RunPool&) = delete;
    RunPool& operator=(const RunPool&) = delete;
    ~RunPool();
};

// work(t) on threads t = 1..threads - 1 of the pool (as many of them as could be started) and
// work(0) on the calling thread; returns when all have returned. One batch at a time.
void runOnPool(RunPool& pool, int threads, const std::function<void(int)>& work);
// work(k, t) for every k in 0..count-1, each once, handed out in turn to threads t =
// 0..threads - 1 of runOnPool as each finishes its last (on the caller alone for one thread).
void shareOnPool(RunPool& pool, int threads, int count, const std::function<void(int, int)>& work);

}  // namespace kaldervine
