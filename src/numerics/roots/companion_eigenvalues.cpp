// The companion matrix of a monic real polynomial, balanced by exact powers of 2, and its
// eigenvalues by Eigen's real Schur decomposition. Both in double precision: the eigenvalues
// only start the polish, which works on the undeflated polynomial in extended precision, so a
// QR iteration in extended precision would cost more and give the final roots no accuracy.
#include "numerics/roots/companion_eigenvalues.h"

#include <Eigen/Eigenvalues>
#include <cmath>

namespace kaldervine {
namespace {

// Storage for at most kMaxRoots rows and columns inside the object: no heap allocation.
using CompanionMatrix =
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::ColMajor, kMaxRoots, kMaxRoots>;

// A sweep that changes a row and column pair by less than this share of its norm ends the
// balancing (the classical choice of Parlett and Reinsch).
constexpr double kBalancedShare = 0.95;
// Each sweep changes the norms by powers of 2; a matrix of bounded entries settles in far
// fewer sweeps than this.
constexpr int kMaxBalancingSweeps = 200;

// Ones below the diagonal, -a(i)/a(n) in the last column (rows 0..n-1): its characteristic
// polynomial is a(z) / a(n).
CompanionMatrix companionOf(std::int16_t n, const ComplexVector& a) {
    CompanionMatrix m = CompanionMatrix::Zero(n, n);
    for (int i = 1; i < n; ++i) m(i, i - 1) = 1.0;
    for (int i = 0; i < n; ++i) m(i, n - 1) = -a[i].re / a[n].re;
    return m;
}

// One sweep of the balancing of Parlett and Reinsch with radix 2: row i and column i are scaled
// by 1/f and f, f a power of 2 (exact, and the eigenvalues are unchanged), until the norms
// of the two off-diagonal parts are within a factor 2 of each other. Eigen's eigensolver does
// not balance, and the companion matrix of coefficients that span many orders of magnitude
// loses its small roots to rounding without it. True when nothing was scaled.
bool balancingSweep(CompanionMatrix& m) {
    bool settled = true;
    for (Eigen::Index i = 0; i < m.rows(); ++i) {
        double column = m.col(i).cwiseAbs().sum() - std::fabs(m(i, i));
        const double row = m.row(i).cwiseAbs().sum() - std::fabs(m(i, i));
        if (column == 0.0 || row == 0.0) continue;
        const double total = column + row;
        double f = 1.0;
        while (column < row / 2.0) f *= 2.0, column *= 4.0;
        while (column > row * 2.0) f /= 2.0, column /= 4.0;
        if ((column + row) / f < kBalancedShare * total) {
            settled = false;
            m.row(i) /= f;
            m.col(i) *= f;
        }
    }
    return settled;
}

}  // namespace

bool companionEigenvalues(std::int16_t n, const ComplexVector& a, ExtendedVector& roots) {
    if (n < 1 || a[n].re == 0.0 || !std::isfinite(a[n].re)) return false;
    CompanionMatrix m = companionOf(n, a);
    if (!m.allFinite()) return false;
    for (int sweep = 0; sweep < kMaxBalancingSweeps && !balancingSweep(m); ++sweep) {
    }
    const Eigen::EigenSolver<CompanionMatrix> solver(m, false);
    if (solver.info() != Eigen::Success) return false;
    for (int i = 0; i < n; ++i) {
        roots[i + 1] = {solver.eigenvalues()(i).real(), solver.eigenvalues()(i).imag()};
    }
    return true;
}

}  // namespace kaldervine
