// The Jury test of an autoregressive operator given by its coefficients.
#pragma once

#include <cstdint>

#include "records/arma_model.h"

namespace kaldervine {

// Which of the test's conditions failed: the three preliminary ones, then (only when all three
// hold and p > 2) one condition on each reduced row of degree p - 1 down to 2.
struct JuryVerdict {
    bool leadingNotDominant = false;     // |a(0)| <= |a(p)|
    bool notPositiveAtOne = false;       // q(1) <= 0
    bool notPositiveAtMinusOne = false;  // q(-1) <= 0
    bool reducedRowsTested = false;
    std::int16_t unstableRows = 0;  // reduced rows whose condition failed
    bool stable = false;
};

// The verdict on the auxiliary polynomial a(0) z^p + ... + a(p), p <= kMaxRoots: stable when
// every root lies strictly inside the unit circle.
JuryVerdict juryTest(const RealVector& coefficients, std::int16_t p);

}  // namespace kaldervine
