// The sweep's cells as CSV (RFC 4180): a header line, then one line for each cell, numbers in
// their shortest round-trip form.
#pragma once

#include <string>

#include "experiments/sweep_records.h"

namespace kaldervine {

// Columns rate, contamination, p, q, fit, status, reason, verdicts (the codes, parted by ';'),
// verdict_sentences (parted by ' '), varEpsilon, alpha1..alphaP and mu1..muQ up to the
// largest orders of the cells, pole1_re, pole1_im, pole1_modulus, pole1_argument .. (and
// zero1_...), iterations. A value a cell does not have is an empty field. The processes are
// not in the table (the JSON holds them).
std::string sweepCsv(const SweepResult& result);

}  // namespace kaldervine
