// The records of a sweep, as its writers give them out: one for each fitted cell, and one for
// the process at each rate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "experiments/experiment_plan.h"
#include "records/fit_result.h"

namespace kaldervine {

// A root in both forms: argument in degrees, as the model's polar roots hold it.
struct RootRecord {
    double re = 0.0;
    double im = 0.0;
    double modulus = 0.0;
    double argument = 0.0;
};

// A failing point of an estimate: its stable code and the sentence the dialog writes.
struct VerdictRecord {
    std::string_view code;
    std::string sentence;
};

struct CellRecord {
    PlanCell cell;
    bool fitted = false;
    std::string_view status = "not-finite";  // fitStatusName of the fit's status
    std::string reason;  // why there is no estimate, one sentence; empty when fitted
    std::vector<VerdictRecord> verdicts;
    // The estimate; empty vectors and 0 when not fitted. alpha(0..p), mu(0..q).
    double varEpsilon = 0.0;
    std::vector<double> alpha;
    std::vector<double> mu;
    std::vector<RootRecord> poles;  // roots 1..p of the autoregressive operator
    std::vector<RootRecord> zeros;  // roots 1..q of the moving-average operator
    int iterations = 0;             // Newton steps of the moving-average factor
};

// The process sampled at one rate, without contamination.
struct ProcessRecord {
    std::int16_t rate = 1;
    bool sampled = false;                    // the autocorrelations could be computed
    double gamma0 = 0.0;                     // the process variance with unit forcing variance
    std::vector<double> autocorrelations;    // lags 0..plan.autocorrelations - 1
    std::vector<RootRecord> effectivePoles;  // roots 1..p per sampling interval
};

struct SweepResult {
    std::vector<ProcessRecord> processes;  // in the order of the rates asked for
    std::vector<CellRecord> cells;         // in the order of the cells asked for
    bool interrupted = false;              // stopped before every cell was fitted
};

// The stable names of the fits' statuses, as the writers give them: "fitted", "not-sampled",
// "equations-failed", "quadrature-exhausted", "search-failed", "not-finite".
std::string_view fitStatusName(FitStatus status);

}  // namespace kaldervine
