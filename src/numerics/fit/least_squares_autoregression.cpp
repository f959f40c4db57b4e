// With zeros of mu near the circle at a sharp peak of g, the profile's autocovariances reach
// r(0) = 1e14 to 1e21 while the prediction variance is some 1e-2; their sums of cos(k w) in
// extended precision round at 1e-19 of r(0), and the Toeplitz matrix they make is no longer
// positive definite: the recursion fails on models whose Q is well defined (an AR(25) with
// poles at 0.9999 at rate 4 fitted as ARMA(8, 8) with c = 0.05 lost every basin below 0.066 so,
// the least 0.0622). Here each row is exact to rounding of its own size: sqrt(W(j)) times the
// real and imaginary parts of alpha(e^iw(j)), and sqrt(c P_k) times d(k) of the lattice's sum
// of squares, so that Householder's QR (Eigen's, columns pivoted) gives the minimum as
// accurately as the rows allow. The rows go heaviest first, for Householder's QR is stable
// for rows of widely different weights when they are so ordered (Powell and Reid).
#include "numerics/fit/least_squares_autoregression.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "numerics/fit/autoregressive_lattice.h"

namespace kaldervine {
namespace {

using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic>;
using RowVector = Eigen::Matrix<double, Eigen::Dynamic, 1>;

// The least-squares problem in alpha(1..p): rows a x = b with x = alpha(1..p).
struct Rows {
    RowMatrix a;
    RowVector b;
    int next = 0;
};

// The contamination's rows: sqrt(c P_k) (d(k) of alpha), alpha(0) = 1 moved to the right.
void addContaminationRows(const WhittleNodes& nodes, const AutoregressiveLattice& lattice, int p,
                          Rows& rows) {
    MovingAverageWeights weights{};
    latticeMovingAverageWeights(lattice, static_cast<std::int16_t>(p), weights);
    for (int k = 0; k <= p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const long double scale =
            std::sqrt(static_cast<long double>(nodes.contamination) *
                      lattice.variance[static_cast<std::size_t>(std::min<int>(k, lattice.order))]);
        for (int l = 1; l <= p; ++l)
            rows.a(rows.next, l - 1) =
                static_cast<double>(scale * weights[K][static_cast<std::size_t>(l)]);
        rows.b(rows.next++) = static_cast<double>(-scale * weights[K][0]);
    }
}

// The rows of node j: sqrt(W(j)) (Re, Im) of alpha(e^iw(j)), e^ikw by rotation.
void addNodeRows(const WhittleNodes& nodes, const WhittleProfileSpace& space, std::size_t j, int p,
                 Rows& rows) {
    const double root = std::sqrt(space.profileWeight[j]);
    const double cosW = nodes.cosine[j];
    const double sinW = nodes.sine[j];
    double re = 1.0;
    double im = 0.0;
    for (int k = 1; k <= p; ++k) {
        const double nextRe = re * cosW - im * sinW;
        im = re * sinW + im * cosW;
        re = nextRe;
        rows.a(rows.next, k - 1) = root * re;
        rows.a(rows.next + 1, k - 1) = root * im;
    }
    rows.b(rows.next) = -root;
    rows.b(rows.next + 1) = 0.0;
    rows.next += 2;
}

}  // namespace

bool leastSquaresAutoregression(const WhittleNodes& nodes, const WhittleProfileSpace& space,
                                WhittleModel& model) {
    const int p = model.arOrder;
    const auto count = static_cast<std::size_t>(nodes.count);
    const bool contaminated = nodes.contamination > 0.0;
    const int total = 2 * nodes.count + (contaminated ? p + 1 : 0);
    Rows rows{RowMatrix::Zero(total, p), RowVector::Zero(total)};
    if (contaminated) addContaminationRows(nodes, space.lattice, p, rows);
    for (std::size_t j = 0; j < count; ++j) addNodeRows(nodes, space, j, p, rows);
    // Rows that are not finite (a pole of g on the circle) leave no least-squares problem.
    if (!rows.a.allFinite() || !rows.b.allFinite()) return false;
    // The rows heaviest first, by the norm of (a, b).
    std::vector<double> norm(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i)
        norm[static_cast<std::size_t>(i)] = rows.a.row(i).squaredNorm() + rows.b(i) * rows.b(i);
    Eigen::PermutationMatrix<Eigen::Dynamic> heaviest(total);
    std::iota(heaviest.indices().data(), heaviest.indices().data() + total, 0);
    std::stable_sort(
        heaviest.indices().data(), heaviest.indices().data() + total, [&](int a, int b) {
            return norm[static_cast<std::size_t>(a)] > norm[static_cast<std::size_t>(b)];
        });
    const RowMatrix a = heaviest.transpose() * rows.a;
    const RowVector b = heaviest.transpose() * rows.b;
    const RowVector x = a.colPivHouseholderQr().solve(b);
    if (!x.allFinite()) return false;
    model.alpha.fill(0.0);
    model.alpha[0] = 1.0;
    for (int k = 1; k <= p; ++k) model.alpha[k] = x(k - 1);
    return true;
}

}  // namespace kaldervine
