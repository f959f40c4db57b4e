// The results file of the save-and-exit menu: the parameters, autocovariances and roots of the
// specified model (with its effective poles when sampled faster than once per unit of time)
// and, when one exists, of the estimated model.
#pragma once

#include <string>

#include "platform/console.h"
#include "records/arma_model.h"
#include "records/sampled_process.h"

namespace kaldervine {

// The file's whole text, lines ended by "\n". When the estimated model is present
// (parametersSet) its block names the experiment of `sampling` (the data it was fitted to) and
// gives the verdict on the fit; its roots are computed if not ready and, when it is stationary,
// its gamma(0..p+q+1). An autocovariance listing that cannot be computed (not stationary,
// singular or not finite) is replaced by one line.
std::string resultsFileText(ArmaModel& specified, ArmaModel& estimated,
                            const SampledProcess& sampling);

// Asks for the file name (used as typed; empty: nothing is written) and saves the text through
// saveTextFile: "    Results written to <path>", or the reason and the prompt again for
// another name. The models stay as they were apart from the estimated model's derived roots
// and autocovariances. Returns whether a file was written.
bool writeResultsFile(Console& console, ArmaModel& specified, ArmaModel& estimated,
                      const SampledProcess& sampling);

}  // namespace kaldervine
