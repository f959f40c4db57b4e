// The [model] table of an experiment file: each operator in one of the model dialog's three
// forms, checked by the dialog's rules and refused with its reasons.
#pragma once

#include <toml++/toml.h>

#include "experiments/experiment_plan.h"
#include "records/arma_model.h"

namespace kaldervine {

// Reads the table into `model` as the model dialog fills it: orders, pairs, alpha, mu and the
// four root vectors, then specified (markSpecified) with gamma(0..p+q+1) at unit variance.
// Keys, per operator (poles / zeros):
//   poles = [[theta, rho], ...]       polar conjugate pairs (argument in degrees, modulus)
//   cartesian_poles = [[re, im], ...] Cartesian conjugate pairs
//   real_poles = [r, ...]             real roots, after the pairs, in either root form
//   ar = [c0, c1, ...]                the coefficients (the coefficient form)
// and zeros, cartesian_zeros, real_zeros, ma alike; an operator without keys is 1. False,
// with the reason and the node it names, when the table breaks a rule of the dialog.
bool readExperimentModel(const toml::table& table, ArmaModel& model, EntryRefusal& refusal);

}  // namespace kaldervine
