// Gaussian elimination with scaled partial pivoting; rows are exchanged through a table of
// row numbers, never moved. Indices start..start+n-1 within 0..25. One elimination, written
// for any real type, serves the 64-bit and the extended-precision systems.
#include "numerics/process/linear_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kaldervine {
namespace {

template <typename Real>
using SquareOf = std::array<std::array<Real, kMatrixSize>, kMatrixSize>;
template <typename Real>
using ScalesOf = std::array<Real, kMatrixSize>;

// Largest magnitude of each row, from the matrix as passed in; false for a row of zeros.
template <typename Real>
bool findScaleFactors(int start, int e, const SquareOf<Real>& a, RowOrder& ord, ScalesOf<Real>& d) {
    for (int i = start; i <= e; ++i) {
        ord[i] = static_cast<std::int16_t>(i);
        d[i] = 0;
        for (int j = start; j <= e; ++j) {
            if (std::fabs(a[i][j]) > d[i]) d[i] = std::fabs(a[i][j]);
        }
        if (d[i] == 0) return false;
    }
    return true;
}

// Leaves the multipliers below the diagonal; false for a zero pivot.
template <typename Real>
bool eliminate(int start, int e, SquareOf<Real>& a, RowOrder& ord, const ScalesOf<Real>& d) {
    for (int k = start; k <= e - 1; ++k) {
        Real pivot = a[ord[k]][k];
        // Only a strictly larger scaled magnitude displaces the pivot row.
        for (int i = k + 1; i <= e; ++i) {
            if (std::fabs(pivot) / d[ord[k]] < std::fabs(a[ord[i]][k]) / d[ord[i]]) {
                pivot = a[ord[i]][k];
                std::swap(ord[i], ord[k]);
            }
        }
        if (pivot == 0) return false;
        for (int i = k + 1; i <= e; ++i) {
            const Real m = a[ord[i]][k] / pivot;
            for (int j = k + 1; j <= e; ++j) a[ord[i]][j] -= m * a[ord[k]][j];
            a[ord[i]][k] = m;
        }
    }
    return a[ord[e]][e] != 0;
}

template <typename Real>
bool factor(int start, int e, SquareOf<Real>& a, RowOrder& ord) {
    ScalesOf<Real> d{};
    return findScaleFactors(start, e, a, ord, d) && eliminate(start, e, a, ord, d);
}

// Forward and back substitution through the factors; false when x is not finite.
template <typename Real, typename Vector>
bool substitute(int start, int e, const SquareOf<Real>& a, const RowOrder& ord, const Vector& b,
                Vector& x) {
    for (int i = start; i <= e; ++i) {
        x[i] = b[ord[i]];
        for (int j = i - 1; j >= start; --j) x[i] -= x[j] * a[ord[i]][j];
    }
    bool finite = true;
    for (int i = e; i >= start; --i) {
        for (int j = i + 1; j <= e; ++j) x[i] -= x[j] * a[ord[i]][j];
        x[i] /= a[ord[i]][i];
        finite = finite && std::isfinite(x[i]);
    }
    return finite;
}

// Largest column sum of magnitudes over rows and columns start..e.
template <typename Real>
Real columnSumNorm(int start, int e, const SquareOf<Real>& a) {
    Real norm = 0;
    for (int j = start; j <= e; ++j) {
        Real column = 0;
        for (int i = start; i <= e; ++i) column += std::fabs(a[i][j]);
        if (column > norm) norm = column;
    }
    return norm;
}

}  // namespace

bool solveLinearSystem(std::int16_t start, std::int16_t n, Matrix& a, RealVector& x,
                       const RealVector& b) {
    const int e = start + n - 1;
    RowOrder ord{};
    return factor(start, e, a, ord) && substitute(start, e, a, ord, b, x);
}

bool factorLinearSystem(std::int16_t start, std::int16_t n, const ExtendedMatrix& a,
                        ExtendedFactors& factors) {
    factors.start = start;
    factors.n = n;
    // Only the system's own block: the factors read no other element, and the whole matrix is
    // some 11 KB where the likelihood fit's systems of order 8 and less fill 1 KB of it.
    const int e = start + n - 1;
    for (int i = start; i <= e; ++i)
        std::copy(a[i].begin() + start, a[i].begin() + e + 1, factors.lu[i].begin() + start);
    return factor(start, e, factors.lu, factors.ord);
}

bool solveFactored(const ExtendedFactors& factors, const ExtendedVector& b, ExtendedVector& x) {
    return substitute(factors.start, factors.start + factors.n - 1, factors.lu, factors.ord, b, x);
}

bool invertFactored(const ExtendedFactors& factors, ExtendedMatrix& inverse) {
    const int e = factors.start + factors.n - 1;
    for (int j = factors.start; j <= e; ++j) {
        ExtendedVector unit{};
        ExtendedVector column{};
        unit[j] = 1;
        if (!solveFactored(factors, unit, column)) return false;
        for (int i = factors.start; i <= e; ++i) inverse[i][j] = column[i];
    }
    return true;
}

double oneNorm(std::int16_t start, std::int16_t n, const Matrix& a) {
    return columnSumNorm(start, start + n - 1, a);
}

double inverseOneNorm(std::int16_t start, std::int16_t n, const Matrix& a) {
    constexpr double kSingular = std::numeric_limits<double>::infinity();
    ExtendedMatrix extended{};
    for (int i = start; i < start + n; ++i) {
        for (int j = start; j < start + n; ++j) extended[i][j] = a[i][j];
    }
    ExtendedFactors factors;
    ExtendedMatrix inverse{};
    if (!factorLinearSystem(start, n, extended, factors)) return kSingular;
    if (!invertFactored(factors, inverse)) return kSingular;
    return static_cast<double>(columnSumNorm(start, start + n - 1, inverse));
}

}  // namespace kaldervine
