// Gaussian elimination with scaled partial pivoting; rows are exchanged through a table of
// row numbers, never moved. Indices start..start+n-1 within 0..25.
#include "numerics/linear_solver.h"

#include <cmath>

namespace kaldervine {
namespace {

// Row numbers 0..25: room for the 26 equations of an order-25 autocovariance system.
using RowOrder = std::array<std::int16_t, kMatrixSize>;

// Largest magnitude of each row, from the matrix as passed in; false for a row of zeros.
bool findScaleFactors(int start, int e, const Matrix& a, RowOrder& ord, RealVector& d) {
    for (int i = start; i <= e; ++i) {
        ord[i] = static_cast<std::int16_t>(i);
        d[i] = 0.0;
        for (int j = start; j <= e; ++j) {
            if (std::fabs(a[i][j]) > d[i]) d[i] = std::fabs(a[i][j]);
        }
        if (d[i] == 0.0) return false;
    }
    return true;
}

// Leaves the multipliers below the diagonal; false for a zero pivot.
bool eliminate(int start, int e, Matrix& a, RowOrder& ord, const RealVector& d) {
    for (int k = start; k <= e - 1; ++k) {
        double pivot = a[ord[k]][k];
        // Only a strictly larger scaled magnitude displaces the pivot row.
        for (int i = k + 1; i <= e; ++i) {
            if (std::fabs(pivot) / d[ord[k]] < std::fabs(a[ord[i]][k]) / d[ord[i]]) {
                pivot = a[ord[i]][k];
                std::swap(ord[i], ord[k]);
            }
        }
        if (pivot == 0.0) return false;
        for (int i = k + 1; i <= e; ++i) {
            const double m = a[ord[i]][k] / pivot;
            for (int j = k + 1; j <= e; ++j) a[ord[i]][j] -= m * a[ord[k]][j];
            a[ord[i]][k] = m;
        }
    }
    return a[ord[e]][e] != 0.0;
}

}  // namespace

bool solveLinearSystem(std::int16_t start, std::int16_t n, Matrix& a, RealVector& x,
                       const RealVector& b) {
    const int e = start + n - 1;
    RowOrder ord{};
    RealVector d{};
    if (!findScaleFactors(start, e, a, ord, d)) return false;
    if (!eliminate(start, e, a, ord, d)) return false;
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

}  // namespace kaldervine
