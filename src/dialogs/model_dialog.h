// The model dialog: the autoregressive operator (poles) and the moving-average operator
// (zeros) through the entry forms, the echo of coefficients and roots, and the listing of
// main-menu choice 2 with the leading autocovariances.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "records/arma_model.h"

namespace kaldervine {

// Fills the model (orders, pairs, alpha, mu, the four root vectors), echoes it and pauses.
// The poles must lie inside the unit circle, the zeros need not. Afterwards the model is
// specified (parametersSet, rootsReady, varEpsilon = 1, no contamination, no spectrum held) and
// `estimated`, the program's estimated model, is absent (its parametersSet and rootsReady
// cleared).
void specifyModel(Console& console, ArmaModel& model, ArmaModel& estimated);

// Main-menu choice 2: resets the model and the estimated model, runs specifyModel, computes
// gamma(0..p+q+1) with unit variance and lists coefficients and autocovariances.
void specifyAndListModel(Console& console, ArmaModel& model, ArmaModel& estimated);

// For i = 0..order: "    <name>(i) = " and coefficients(i) (r:8:4), one line each.
void writeCoefficientLines(Console& console, std::string_view name, const RealVector& coefficients,
                           std::int16_t order);

// The model dialog's rules, for every reader of a model: each gives the reason, in the dialog's
// words without indentation (lines parted by "\n"), or an empty text when the model passes.
// The denominator alpha(0..p) with its poles 1..p: its gain must stay clear of zero on the
// unit circle, where the spectrum would be infinite.
std::string denominatorRefusal(const RealVector& alpha, std::int16_t p, const ComplexVector& poles);
// The whole model: its gamma(0..p+q+1) with unit variance finite, gamma(0) positive.
std::string modelRefusal(const ArmaModel& model);
// What the dialog sets on a model it has filled: specified (parametersSet, rootsReady,
// varEpsilon = 1, no contamination, no spectrum held), and `estimated` absent.
void markSpecified(ArmaModel& model, ArmaModel& estimated);
// The listing's gamma(0..p+q+1) with the model's variance; false when they are not finite or
// the system is singular.
bool computeListedAutocovariances(ArmaModel& model);

}  // namespace kaldervine
