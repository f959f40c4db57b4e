// The sweep's results as JSON (one document) and as JSON Lines (one record a line, so that the
// outputs of shards concatenate), every number in its shortest round-trip form.
#pragma once

#include <string>

#include "experiments/experiment_plan.h"
#include "experiments/sweep_records.h"
#include "records/arma_model.h"

namespace kaldervine {

// {"model": {...}, "plan": {...}, "processes": [...], "cells": [...]}, a process or a cell a
// line. A cell: rate, contamination, p, q, fit, status, reason, verdicts [{code, sentence}],
// varEpsilon, alpha [alpha(0..p)], mu [mu(0..q)], poles and zeros [{re, im, modulus,
// argument}], iterations. A process: rate, gamma0, autocorrelations [lags 0..],
// effectivePoles. A number that is not finite is written null.
std::string sweepJson(const ArmaModel& model, const ExperimentPlan& plan,
                      const SweepResult& result);
// The processes, then the cells, one JSON object a line, each with "record": "process" or
// "cell" first.
std::string sweepJsonLines(const SweepResult& result);

}  // namespace kaldervine
