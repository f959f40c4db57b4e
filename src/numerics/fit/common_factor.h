// Common factors of an estimate's two operators: a pole and a zero at the same point cancel in
// its spectrum and autocovariances, so that the ARMA(p, q) estimate is a model of lower orders.
#pragma once

#include <array>
#include <cstdint>

#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// A pole r and a zero s of an estimate count as one common root when their midpoint m is a root
// of both operators with their coefficients changed by at most this (relative): the backward
// error |P(m)| / (|c(0)| |m|^n + ... + |c(n)|) of m in each auxiliary polynomial P. To first
// order the test is |r - s| <= kCommonRootAccuracy (kappa(r) + kappa(s)), kappa the roots'
// condition numbers, so it allows the distance that their conditioning gives to an error of
// that size in the coefficients, and unlike that bound it stays finite at a multiple root. The
// size is the accuracy of the fitted coefficients: the likelihood fit's profiled alpha solves,
// in extended precision (5.4e-20), a Toeplitz system whose condition reaches 1e12. A root at
// or next to the origin is a last coefficient that (nearly) vanishes, a lower degree rather
// than a factor: its backward error relative to that coefficient is not small, or not a
// number, and it is not counted.
constexpr long double kCommonRootAccuracy = 1e-7L;

// The common roots of alpha(0..arOrder) and mu(0..maOrder): their count k (0..min(p, q)), each
// zero paired with at most one pole, the nearest that passes the test; and which zeros 1..q
// are cancelled. The roots are those the model holds when rootsReady, else found afresh.
struct CommonRoots {
    std::int16_t count = 0;
    std::array<bool, kMaxRoots + 1> zeroCancelled{};
};
CommonRoots commonRoots(const ArmaModel& model);

}  // namespace kaldervine
