// Timings of whole sessions run in-process on the headless framebuffer, without beep waits:
// the typical experiment, and the two continuous autocorrelation figures at 50 lags.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "commands/program_state.h"
#include "platform/console.h"
#include "platform/raster.h"
#include "program/program.h"
#include "support/typical_experiment.h"

namespace kaldervine {
namespace {

// A folder for the figure and results files of the runs, removed at the end.
struct BenchFolder {
    BenchFolder() {
        char pattern[] = "/tmp/kaldervine-bench-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path = pattern;
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// The whole program from its introduction to its exit, as the user types the lines.
void runSessionOnce(const std::deque<std::string>& lines, benchmark::State& state) {
    Console console;
    openScriptedConsole(console, lines);
    console.beepWaits = false;
    RasterWindow window;
    window.backend = RasterBackend::Headless;
    ProgramState program(console, window);
    runSession(program);
    if (!console.typedLines.empty()) state.SkipWithError("the session ended early");
    benchmark::DoNotOptimize(window.pixels.data());
}

void BM_TypicalExperiment(benchmark::State& state) {
    BenchFolder folder;
    const auto script = testing::typicalExperiment(folder.path);
    for (auto _ : state) runSessionOnce(script.lines, state);
}
BENCHMARK(BM_TypicalExperiment)->Unit(benchmark::kMillisecond);

// Main menu choice 3 and submenu entry 2 with the most lags, PostScript off: the slowest
// figures of the program.
void BM_ContinuousAutocorrelationFigures(benchmark::State& state) {
    const std::deque<std::string> lines = {
        "",   "1", "n", "6", "2", "y", "y",  "2", "1", "30", "0.9",
        "",   "",  "n", "",  "",  "3", "50", "",  "y", "",  // bars, then the continuous function
        "6",  "",  "",  "2", "3", "2", "1",  "n", "",  // spectrum, explanation, sampling dialog
        "50", "",  "5", "7", "3"};                     // the two continuous functions
    for (auto _ : state) runSessionOnce(lines, state);
}
BENCHMARK(BM_ContinuousAutocorrelationFigures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kaldervine
