// The records of cells and processes, and the pool of threads that fills them. Each cell is
// a pure function of the model and the cell, written into its own slot: the order of the
// results is the plan's and no thread's timing reaches a number.
#include "experiments/sweep.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "experiments/cell_fit.h"
#include "numerics/fit/fit_verdict.h"
#include "numerics/process/effective_poles.h"
#include "numerics/process/sampled_autocorrelation.h"

namespace kaldervine {
namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// Roots 1..n from the Cartesian and the polar vectors (argument in degrees in `re`).
std::vector<RootRecord> rootRecords(const ComplexVector& roots, const ComplexVector& polar,
                                    std::int16_t n) {
    std::vector<RootRecord> records;
    for (int i = 1; i <= n; ++i) {
        records.push_back({roots[i].re, roots[i].im, polar[i].im, polar[i].re});
    }
    return records;
}

std::vector<double> coefficients(const RealVector& c, std::int16_t n) {
    return {c.begin(), c.begin() + n + 1};
}

// What the workers share: the next cell to take, the count done, and the wake-up of the
// thread that reports progress.
struct SweepQueue {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
};

void work(const ArmaModel& specified, const std::vector<PlanCell>& cells,
          const SweepControl& control, int fitThreads, SweepQueue& queue,
          std::vector<CellRecord>& records) {
    while (control.stop == nullptr || !control.stop->load()) {
        const std::size_t i = queue.next.fetch_add(1);
        if (i >= cells.size()) break;
        records[i] = recordCell(specified, cells[i], fitThreads);
        if (queue.done.fetch_add(1) + 1 == cells.size()) {
            const std::lock_guard<std::mutex> lock(queue.mutex);
            queue.finished.notify_all();
        }
    }
    const std::lock_guard<std::mutex> lock(queue.mutex);
    queue.finished.notify_all();
}

// Until every cell is done or the sweep is stopped, a report each interval; one at the end.
void reportProgress(const std::vector<PlanCell>& cells, const SweepControl& control,
                    SweepQueue& queue) {
    std::unique_lock<std::mutex> lock(queue.mutex);
    const auto stopped = [&] {
        return queue.done.load() == cells.size() ||
               (control.stop != nullptr && control.stop->load());
    };
    while (!queue.finished.wait_for(lock, kProgressInterval, stopped)) {
        if (control.progress != nullptr)
            control.progress(control.context, queue.done.load(), cells.size());
    }
    if (control.progress != nullptr)
        control.progress(control.context, queue.done.load(), cells.size());
}

}  // namespace

std::string_view fitStatusName(FitStatus status) {
    switch (status) {
        case FitStatus::Fitted:
            return "fitted";
        case FitStatus::NotSampled:
            return "not-sampled";
        case FitStatus::EquationsFailed:
            return "equations-failed";
        case FitStatus::QuadratureExhausted:
            return "quadrature-exhausted";
        case FitStatus::SearchFailed:
            return "search-failed";
        case FitStatus::NotFinite:
            break;
    }
    return "not-finite";
}

CellRecord recordCell(const ArmaModel& specified, const PlanCell& cell, int fitThreads) {
    const CellFit fit = fitCell(specified, cell, fitThreads);
    CellRecord record;
    record.cell = cell;
    record.fitted = fit.result.status == FitStatus::Fitted;
    record.status = fitStatusName(fit.result.status);
    record.reason = fit.result.reason;
    if (!record.fitted) return record;
    const ArmaModel& estimate = fit.result.model;
    const FitVerdict verdict = judgeFit(estimate, fit.sampling);
    for (int i = 0; i < verdict.count; ++i) {
        record.verdicts.push_back({verdict.codes[i], verdict.lines[i]});
    }
    record.varEpsilon = estimate.varEpsilon;
    record.alpha = coefficients(estimate.alpha, cell.p);
    record.mu = coefficients(estimate.mu, cell.q);
    record.poles = rootRecords(estimate.poles, estimate.polarPoles, cell.p);
    record.zeros = rootRecords(estimate.zeros, estimate.polarZeros, cell.q);
    record.iterations = estimate.fit.iterations;
    return record;
}

ProcessRecord recordProcess(const ArmaModel& specified, std::int16_t rate,
                            std::int16_t autocorrelations) {
    ProcessRecord record;
    record.rate = rate;
    record.gamma0 = specified.gamma[0];
    RealVector R{};
    const auto lastLag = static_cast<std::int16_t>(autocorrelations - 1);
    record.sampled = computeSampledAutocorrelations(specified, rate, lastLag, R);
    if (record.sampled) record.autocorrelations = coefficients(R, lastLag);
    ArmaModel sampled = specified;
    sampled.sampleRate = rate;
    sampled.bandLimitDegrees = 180.0 / rate;
    ComplexVector polar{};
    ComplexVector cartesian{};
    effectivePolesPolar(sampled, polar);
    effectivePolesCartesian(sampled, cartesian);
    record.effectivePoles = rootRecords(cartesian, polar, specified.arOrder);
    return record;
}

SweepResult runSweep(const ArmaModel& specified, const std::vector<std::int16_t>& rates,
                     std::int16_t autocorrelations, const std::vector<PlanCell>& cells,
                     const SweepControl& control) {
    SweepResult result;
    for (const std::int16_t rate : rates) {
        result.processes.push_back(recordProcess(specified, rate, autocorrelations));
    }
    result.cells.resize(cells.size());
    SweepQueue queue;
    // No more threads than cells, and at least one to see the sweep through; the threads
    // that fewer cells than threads leave over go to the cells' likelihood fits.
    const std::size_t threads =
        std::max<std::size_t>(1, std::min(static_cast<std::size_t>(control.threads), cells.size()));
    const int fitThreads = std::max(1, control.threads / static_cast<int>(threads));
    std::vector<std::thread> workers;
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        workers.emplace_back(work, std::cref(specified), std::cref(cells), std::cref(control),
                             fitThreads, std::ref(queue), std::ref(result.cells));
    }
    reportProgress(cells, control, queue);
    for (std::thread& worker : workers) worker.join();
    result.interrupted = queue.done.load() < cells.size();
    if (result.interrupted) result.cells.resize(0);
    return result;
}

}  // namespace kaldervine
