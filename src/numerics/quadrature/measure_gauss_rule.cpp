// Golub and Welsch's construction on the Jacobi matrix of the measure, which the Lanczos
// recursion on diag(points) from the start vector sqrt(weights) gives (Gautschi, "Orthogonal
// Polynomials: Computation and Approximation", 2.2.3). The recursion is reorthogonalised in
// full at each step: a density sharply peaked on a piece makes the plain Stieltjes recursion
// lose orthogonality within a few steps, and with n small (about 12) against m (hundreds) the
// m n^2 cost is that of a few evaluations of the rule. The tridiagonal eigenproblem is Eigen's.
#include "numerics/quadrature/measure_gauss_rule.h"

#include <Eigen/Eigenvalues>
#include <array>
#include <cmath>
#include <cstddef>

namespace kaldervine {
namespace {

// A Lanczos step whose residual falls below this (relative to the span of the points) has
// exhausted the measure's support: its remaining polynomials vanish at every point.
constexpr double kBreakdown = 1e-14;

using Tridiagonal = Eigen::Matrix<double, Eigen::Dynamic, 1>;

// In four partial sums, which the compiler may keep in vector lanes (one sum cannot be
// reordered): the recursion's dot products are most of its cost.
double dot(const double* x, const double* y, int m) {
    std::array<double, 4> sum{};
    int k = 0;
    for (; k + 4 <= m; k += 4) {
        for (int lane = 0; lane < 4; ++lane) sum[lane] += x[k + lane] * y[k + lane];
    }
    for (; k < m; ++k) sum[0] += x[k] * y[k];
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// r minus its projections on the first `count` basis vectors, twice ("twice is enough").
void reorthogonalise(const std::vector<double>& basis, int m, int count, double* r) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < count; ++j) {
            const double* q = basis.data() + static_cast<std::size_t>(j) * m;
            const double c = dot(q, r, m);
            for (int k = 0; k < m; ++k) r[k] -= c * q[k];
        }
    }
}

// The Jacobi matrix's diagonal a(0..k-1) and off-diagonal b(0..k-2); returns k <= n.
int lanczos(const double* points, const double* weights, int m, int n, Tridiagonal& a,
            Tridiagonal& b, MeasureGaussSpace& space) {
    space.basis.assign(static_cast<std::size_t>(m) * (n + 1), 0.0);
    double* q0 = space.basis.data();
    for (int k = 0; k < m; ++k) q0[k] = std::sqrt(weights[k]);
    const double norm = std::sqrt(dot(q0, q0, m));
    for (int k = 0; k < m; ++k) q0[k] /= norm;
    a.resize(n);
    b.resize(n);
    for (int j = 0; j < n; ++j) {
        const double* q = space.basis.data() + static_cast<std::size_t>(j) * m;
        double* r = space.basis.data() + static_cast<std::size_t>(j + 1) * m;
        for (int k = 0; k < m; ++k) r[k] = points[k] * q[k];
        a(j) = dot(q, r, m);
        reorthogonalise(space.basis, m, j + 1, r);
        const double residual = std::sqrt(dot(r, r, m));
        if (j + 1 == n || residual <= kBreakdown) return j + 1;
        b(j) = residual;
        for (int k = 0; k < m; ++k) r[k] /= residual;
    }
    return n;
}

}  // namespace

int measureGaussRule(const double* points, const double* weights, int m, int n, double* nodes,
                     double* gaussWeights, MeasureGaussSpace& space) {
    double mass = 0.0;
    for (int k = 0; k < m; ++k) mass += weights[k];
    Tridiagonal a;
    Tridiagonal b;
    const int count = lanczos(points, weights, m, n, a, b, space);
    const Tridiagonal diagonal = a.head(count);
    const Tridiagonal offDiagonal = b.head(count > 0 ? count - 1 : 0);
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic>> solver;
    solver.computeFromTridiagonal(diagonal, offDiagonal, Eigen::ComputeEigenvectors);
    for (int i = 0; i < count; ++i) {
        nodes[i] = solver.eigenvalues()(i);
        const double first = solver.eigenvectors()(0, i);
        gaussWeights[i] = mass * first * first;
    }
    return count;
}

}  // namespace kaldervine
