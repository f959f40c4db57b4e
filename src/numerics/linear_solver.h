// Gaussian elimination with scaled partial pivoting, shared by the autocovariances and the
// estimation.
#pragma once

#include <cstdint>

#include "model/arma_model.h"
#include "numerics/matrix.h"

namespace kaldervine {

// Solves the n equations in rows and columns start..start+n-1 (within 0..25) for
// x(start..start+n-1). `a` is left holding its factors; `b` is unchanged. Returns false,
// leaving x unspecified, when the system is singular (a zero row or a zero pivot) or the
// solution is not finite.
bool solveLinearSystem(std::int16_t start, std::int16_t n, Matrix& a, RealVector& x,
                       const RealVector& b);

}  // namespace kaldervine
