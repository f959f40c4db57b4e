// Gaussian elimination with scaled partial pivoting, shared by the autocovariances and the
// estimation: in 64 bits for the estimation's systems, in extended precision with reusable
// factors for the autocovariances, and the inverse for condition numbers and error bounds.
#pragma once

#include <array>
#include <cstdint>

#include "numerics/process/matrix.h"
#include "records/arma_model.h"

namespace kaldervine {

// Solves the n equations in rows and columns start..start+n-1 (within 0..25) for
// x(start..start+n-1). `a` is left holding its factors; `b` is unchanged. Returns false,
// leaving x unspecified, when the system is singular (a zero row or a zero pivot) or the
// solution is not finite.
bool solveLinearSystem(std::int16_t start, std::int16_t n, Matrix& a, RealVector& x,
                       const RealVector& b);

using ExtendedMatrix = std::array<std::array<long double, kMatrixSize>, kMatrixSize>;
using ExtendedVector = std::array<long double, kMatrixSize>;
// Row numbers 0..25 in pivoting order: rows are exchanged through it, never moved.
using RowOrder = std::array<std::int16_t, kMatrixSize>;

// The factors of one system in rows and columns start..start+n-1: the multipliers below the
// diagonal and the reduced rows on and above it, in row order `ord`, so that one
// factorisation serves many right-hand sides.
struct ExtendedFactors {
    std::int16_t start = 0;
    std::int16_t n = 0;
    ExtendedMatrix lu{};
    RowOrder ord{};
};

// The same elimination as solveLinearSystem, in extended precision. False for a singular
// system (a zero row or a zero pivot).
bool factorLinearSystem(std::int16_t start, std::int16_t n, const ExtendedMatrix& a,
                        ExtendedFactors& factors);
// x(start..start+n-1) from the factors and b(start..); false when x is not finite.
bool solveFactored(const ExtendedFactors& factors, const ExtendedVector& b, ExtendedVector& x);
// The inverse in rows and columns start..start+n-1, one solve a column; false when an
// element is not finite.
bool invertFactored(const ExtendedFactors& factors, ExtendedMatrix& inverse);

// The 1-norm (largest column sum of magnitudes) of a(start.., start..) and of its inverse,
// the inverse formed in extended precision; infinity for a singular matrix. Their product is
// the 1-norm condition number.
double oneNorm(std::int16_t start, std::int16_t n, const Matrix& a);
double inverseOneNorm(std::int16_t start, std::int16_t n, const Matrix& a);

}  // namespace kaldervine
