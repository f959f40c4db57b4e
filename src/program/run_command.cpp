// The run command from the file to the written outputs.
#include "program/run_command.h"

#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "experiments/experiment_file.h"
#include "experiments/sweep.h"
#include "experiments/sweep_csv.h"
#include "experiments/sweep_figure_data.h"
#include "experiments/sweep_json.h"
#include "platform/core_count.h"
#include "platform/interrupt_flag.h"
#include "platform/text_file.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr int kBadInputStatus = 2;
constexpr int kWriteFailureStatus = 1;
constexpr int kSignalStatusBase = 128;

// What the run writes: each output's name and its whole text.
struct Output {
    std::string name;
    std::string text;
};

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The format by --format, else by the output's name ("-": JSON Lines); empty when unknown.
std::string outputFormat(const RunOptions& options) {
    if (!options.format.empty()) return options.format;
    if (options.output == "-" || endsWith(options.output, ".jsonl")) return "jsonl";
    if (endsWith(options.output, ".json")) return "json";
    if (endsWith(options.output, ".csv")) return "csv";
    return {};
}

// The file, the plan options and the whole plan; false with the line already written.
bool readExperiment(const RunOptions& options, ExperimentFile& file, std::FILE* error) {
    std::string reason;
    if (!readExperimentFile(options.experimentFile, file, reason)) {
        std::fprintf(error, "kaldervine: %s\n", reason.c_str());
        return false;
    }
    for (const PlanOption& option : options.planOptions) {
        if (!applyPlanOption(file.plan, option.option, option.value, reason)) {
            reportUsageError(reason, error);
            return false;
        }
    }
    reason = completePlan(file.plan);
    if (!reason.empty()) {
        std::fprintf(error, "kaldervine: %s: %s\n", file.planPlace.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool checkOutputs(const RunOptions& options, std::FILE* error) {
    if (outputFormat(options).empty()) {
        reportUsageError("cannot tell the format of '" + options.output +
                             "' (name it .json, .jsonl or .csv, or give --format)",
                         error);
        return false;
    }
    if (!options.figure.empty() && !endsWith(options.figure, ".pdf") &&
        !endsWith(options.figure, ".svg")) {
        reportUsageError(
            "invalid argument '" + options.figure + "' for '--figure' (NAME.pdf or NAME.svg)",
            error);
        return false;
    }
    return true;
}

// This shard's cells, and the rates whose process record it writes: those whose first cell
// of the whole plan it runs, so that the shards' records concatenate to the whole.
void shardCells(const RunOptions& options, const std::vector<PlanCell>& all,
                std::vector<PlanCell>& cells, std::vector<std::int16_t>& rates) {
    std::int16_t lastRate = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool first = all[i].rate != lastRate;
        lastRate = all[i].rate;
        if (static_cast<int>(i % static_cast<std::size_t>(options.shardCount)) !=
            options.shardIndex - 1) {
            continue;
        }
        cells.push_back(all[i]);
        if (first) rates.push_back(all[i].rate);
    }
}

// The progress line on a terminal: cells done, of how many, and the time left at the pace so
// far, written over itself.
struct Progress {
    std::FILE* error;
    std::chrono::steady_clock::time_point start;
};

void showProgress(void* context, std::size_t done, std::size_t total) {
    auto& progress = *static_cast<Progress*>(context);
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - progress.start).count();
    // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for an overlapping
    // copy (a false -Wrestrict).
    std::string line = "\r";
    line += integerText(static_cast<long long>(done));
    line += " of ";
    line += integerText(static_cast<long long>(total));
    line += " cells";
    if (done > 0 && done < total) {
        const double left = elapsed * static_cast<double>(total - done) / static_cast<double>(done);
        line += ", " + integerText(std::llround(left)) + " s left";
    }
    std::fputs((line + "\x1b[K").c_str(), progress.error);
    std::fflush(progress.error);
}

int threadCount(const RunOptions& options) {
    return options.threads > 0 ? options.threads : coreCount();
}

std::string resultsText(const RunOptions& options, const ExperimentFile& file,
                        const SweepResult& result) {
    const std::string format = outputFormat(options);
    if (format == "json") return sweepJson(file.model, file.plan, result);
    if (format == "csv") return sweepCsv(result);
    return sweepJsonLines(result);
}

// Every output, or none: the texts are all made before the first is written.
int writeOutputs(const std::vector<Output>& outputs, std::FILE* output, std::FILE* error) {
    for (const Output& out : outputs) {
        if (out.name == "-") {
            std::fwrite(out.text.data(), 1, out.text.size(), output);
            std::fflush(output);
            continue;
        }
        std::string reason;
        if (!replaceFileContents(out.name, out.text, reason)) {
            std::fprintf(error, "kaldervine: %s could not be written: %s\n", out.name.c_str(),
                         reason.c_str());
            return kWriteFailureStatus;
        }
    }
    return 0;
}

// The sweep with the interrupt flag caught and the progress line on a terminal.
SweepResult sweep(const RunOptions& options, const ExperimentFile& file,
                  const std::vector<std::int16_t>& rates, const std::vector<PlanCell>& cells,
                  std::FILE* error) {
    Progress progress{error, std::chrono::steady_clock::now()};
    SweepControl control;
    control.threads = threadCount(options);
    control.stop = &catchInterruptsAsFlag();
    if (::isatty(::fileno(error)) == 1) {
        control.progress = showProgress;
        control.context = &progress;
    }
    SweepResult result = runSweep(file.model, rates, file.plan.autocorrelations, cells, control);
    // The line is wiped, finished or stopped, so that what follows starts a clean line.
    if (control.progress != nullptr) std::fputs("\r\x1b[K", error);
    return result;
}

}  // namespace

int runExperimentCommand(const RunOptions& options, std::FILE* output, std::FILE* error) {
    ExperimentFile file;
    if (!readExperiment(options, file, error) || !checkOutputs(options, error))
        return kBadInputStatus;
    std::vector<PlanCell> cells;
    std::vector<std::int16_t> rates;
    shardCells(options, planCells(file.plan), cells, rates);
    const SweepResult result = sweep(options, file, rates, cells, error);
    std::vector<Output> outputs = {{options.output, resultsText(options, file, result)}};
    std::string reason;
    if (!result.interrupted && !options.figure.empty()) {
        outputs.push_back({options.figure, {}});
        if (!renderSweepFigureFile(options.figure, file, result, outputs.back().text, reason)) {
            std::fprintf(error, "kaldervine: %s could not be drawn: %s\n", options.figure.c_str(),
                         reason.c_str());
            releaseInterruptFlag();
            return kWriteFailureStatus;
        }
    }
    if (result.interrupted || interruptSignal() != 0) {
        releaseInterruptFlag();
        return kSignalStatusBase + interruptSignal();
    }
    const int status = writeOutputs(outputs, output, error);
    releaseInterruptFlag();
    return status;
}

}  // namespace kaldervine
