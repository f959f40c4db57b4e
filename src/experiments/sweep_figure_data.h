// The sweep figure of a sweep's records: its lines and marks, and the file's contents by the
// file's name.
#pragma once

#include <string>

#include "experiments/experiment_file.h"
#include "experiments/sweep_records.h"
#include "files/sweep_figure.h"

namespace kaldervine {

// A line for each order pair and fit (in the plan's order, the fits of a pair side by side),
// through varEpsilon at each rate, for the plan's first contamination; the fitted roots of
// those cells and the processes' effective poles.
SweepFigure sweepFigure(const ExperimentPlan& plan, const SweepResult& result);
// The figure as the file `name` (.pdf or .svg) holds it; false with the reason.
bool renderSweepFigureFile(const std::string& name, const ExperimentFile& file,
                           const SweepResult& result, std::string& bytes, std::string& reason);

}  // namespace kaldervine
