// With zeros of mu near the circle at a sharp peak of g, the profile's autocovariances reach
// r(0) = 1e14 to 1e21 while the prediction variance is some 1e-2; their sums of cos(k w) in
// extended precision round at 1e-19 of r(0), and the Toeplitz matrix they make is no longer
// positive definite: the recursion fails on models whose Q is well defined (an AR(25) with
// poles at 0.9999 at rate 4 fitted as ARMA(8, 8) with c = 0.05 lost every basin below 0.066 so,
// the least 0.0622). Here each row is exact to rounding of its own size: sqrt(W(j)) times the
// real and imaginary parts of alpha(e^iw(j)), and sqrt(c P_k) times d(k) of the lattice's sum
// of squares; Householder's QR with columns pivoted and the largest element of each pivot
// column brought to the diagonal (Powell and Reid) is row-wise stable for rows of such widely
// different weights, and gives the minimum as accurately as the rows allow.
//
// Hand-written: the search meets such models thousands of times in a sharp fit, on up to
// 16,000 rows of at most 8 unknowns; Eigen's QR, its allocations and the sort of the rows that
// its QR needs in place of the row interchanges took a third of the sharpest fits.
#include "numerics/fit/least_squares_autoregression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numerics/fit/autoregressive_lattice.h"
#include "numerics/fit/node_lanes.h"
#include "numerics/fit/operator_at_nodes.h"

namespace kaldervine {
namespace {

// The rows a x = b, x = alpha(1..p), held by columns of `rows` doubles: columns 0..p-1 of a,
// then b.
struct Columns {
    std::array<double*, kMaxWhittleOrder + 1> column{};
    std::array<int, kMaxWhittleOrder> unknown{};  // column k holds alpha(unknown[k] + 1)
    // Of step k: the row brought to row k, and 2 / (v^T v) of its reflection v, which column k
    // keeps in rows k..rows-1.
    std::array<std::size_t, kMaxWhittleOrder> interchanged{};
    std::array<double, kMaxWhittleOrder> tau{};
    std::size_t rows = 0;
    int unknowns = 0;
    // Of a contaminated rule: d(k) of alpha = e(l) in weights[k][l], k and l in 0..p, from which
    // both its rows and its residual come.
    MovingAverageWeights weights{};
};

// sqrt(c P_k), the scale of the contamination's row k.
long double contaminationScale(const WhittleNodes& nodes, const AutoregressiveLattice& lattice,
                               int k) {
    return std::sqrt(static_cast<long double>(nodes.contamination) *
                     lattice.variance[static_cast<std::size_t>(std::min<int>(k, lattice.order))]);
}

// The contamination's rows: sqrt(c P_k) (d(k) of alpha), alpha(0) = 1 moved to the right.
// False where a row is not finite.
bool contaminationRows(const WhittleNodes& nodes, const AutoregressiveLattice& lattice,
                       Columns& a) {
    const int p = a.unknowns;
    latticeMovingAverageWeights(lattice, static_cast<std::int16_t>(p), a.weights);
    bool finite = true;
    for (int k = 0; k <= p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const long double scale = contaminationScale(nodes, lattice, k);
        for (int l = 0; l <= p; ++l) {
            const auto column = static_cast<std::size_t>(l == 0 ? p : l - 1);
            const long double weight = a.weights[K][static_cast<std::size_t>(l)];
            const auto value = static_cast<double>(l == 0 ? -scale * weight : scale * weight);
            a.column[column][K] = value;
            finite = finite && std::isfinite(value);
        }
    }
    return finite;
}

// The rows of node j from `first`: sqrt(W(j)) (Re, Im) of alpha(e^iw(j)), e^ikw by rotation.
// False where W(j) is not finite (|e^ikw| = 1 keeps the rest finite).
bool nodeRows(const WhittleNodes& nodes, const WhittleProfileSpace& space, std::size_t j,
              std::size_t first, Columns& a) {
    const int p = a.unknowns;
    const double root = std::sqrt(space.profileWeight[j]);
    const double cosW = nodes.cosine[j];
    const double sinW = nodes.sine[j];
    double re = 1.0;
    double im = 0.0;
    for (int k = 0; k < p; ++k) {
        const double nextRe = re * cosW - im * sinW;
        im = re * sinW + im * cosW;
        re = nextRe;
        a.column[static_cast<std::size_t>(k)][first] = root * re;
        a.column[static_cast<std::size_t>(k)][first + 1] = root * im;
    }
    a.column[static_cast<std::size_t>(p)][first] = -root;
    a.column[static_cast<std::size_t>(p)][first + 1] = 0.0;
    return std::isfinite(root);
}

// Sums over rows from..rows-1 in four interleaved parts: the sums are the cost of the QR.
// Inlined, so that it takes the lanes of the step that calls it.
[[gnu::always_inline]] inline double dot(const double* x, const double* y, std::size_t from,
                                         std::size_t rows) {
    std::array<double, 4> part{};
    std::size_t i = from;
    for (; i + 4 <= rows; i += 4)
        for (std::size_t l = 0; l < 4; ++l) part[l] += x[i + l] * y[i + l];
    for (; i < rows; ++i) part[0] += x[i] * y[i];
    return (part[0] + part[1]) + (part[2] + part[3]);
}

// The first row from..rows-1 where |v| is largest: four interleaved searches, each a chain of
// comparisons, combined as one search would have ended.
[[gnu::always_inline]] inline std::size_t heaviestRow(const double* v, std::size_t from,
                                                      std::size_t rows) {
    std::array<double, 4> largest{-1.0, -1.0, -1.0, -1.0};
    std::array<std::size_t, 4> at{from, from, from, from};
    std::size_t i = from;
    for (; i + 4 <= rows; i += 4) {
        for (std::size_t l = 0; l < 4; ++l) {
            const double size = std::fabs(v[i + l]);
            const bool larger = size > largest[l];
            largest[l] = larger ? size : largest[l];
            at[l] = larger ? i + l : at[l];
        }
    }
    for (; i < rows; ++i) {
        const double size = std::fabs(v[i]);
        if (size > largest[0]) {
            largest[0] = size;
            at[0] = i;
        }
    }
    std::size_t best = 0;
    for (std::size_t l = 1; l < 4; ++l) {
        if (largest[l] > largest[best] || (largest[l] == largest[best] && at[l] < at[best]))
            best = l;
    }
    return at[best];
}

// Step k: the remaining column of largest norm to column k, the row of its largest element to
// row k, and the Householder reflection that zeroes the column below row k, applied to the
// columns after it. False where the remaining columns are zero.
NODE_LANES bool householderStep(Columns& a, int k, double& diagonal) {
    const auto K = static_cast<std::size_t>(k);
    const std::size_t rows = a.rows;
    int pivot = k;
    double largest = -1.0;
    for (int j = k; j < a.unknowns; ++j) {
        const double* column = a.column[static_cast<std::size_t>(j)];
        const double norm = dot(column, column, K, rows);
        if (norm > largest) {
            largest = norm;
            pivot = j;
        }
    }
    if (!(largest > 0.0)) return false;
    std::swap(a.column[K], a.column[static_cast<std::size_t>(pivot)]);
    std::swap(a.unknown[K], a.unknown[static_cast<std::size_t>(pivot)]);
    double* v = a.column[K];
    const std::size_t heaviest = heaviestRow(v, K, rows);
    for (int j = k; j <= a.unknowns; ++j)
        std::swap(a.column[static_cast<std::size_t>(j)][K],
                  a.column[static_cast<std::size_t>(j)][heaviest]);
    const double sigma = std::sqrt(largest);
    diagonal = v[K] > 0.0 ? -sigma : sigma;
    v[K] -= diagonal;
    const double tau = 1.0 / (sigma * std::fabs(v[K]));  // 2 / (v^T v)
    a.interchanged[K] = heaviest;
    a.tau[K] = tau;
    for (int j = k + 1; j <= a.unknowns; ++j) {
        double* column = a.column[static_cast<std::size_t>(j)];
        const double s = tau * dot(v, column, K, rows);
        for (std::size_t i = K; i < rows; ++i) column[i] -= s * v[i];
    }
    return true;
}

// The rows of the problem in space.squares; false where they are not finite (a pole of g on
// the circle).
bool fillRows(const WhittleNodes& nodes, WhittleProfileSpace& space, Columns& a) {
    const auto count = static_cast<std::size_t>(nodes.count);
    const bool contaminated = nodes.contamination > 0.0;
    const int p = a.unknowns;
    a.rows = 2 * count + (contaminated ? static_cast<std::size_t>(p) + 1 : 0);
    space.squares.resize(a.rows * static_cast<std::size_t>(p + 1));
    for (int j = 0; j <= p; ++j)
        a.column[static_cast<std::size_t>(j)] =
            space.squares.data() + a.rows * static_cast<std::size_t>(j);
    for (int k = 0; k < p; ++k) a.unknown[static_cast<std::size_t>(k)] = k;
    std::size_t first = 0;
    bool finite = true;
    if (contaminated) {
        finite = contaminationRows(nodes, space.lattice, a);
        first = static_cast<std::size_t>(p) + 1;
    }
    for (std::size_t j = 0; j < count; ++j, first += 2)
        finite = nodeRows(nodes, space, j, first, a) && finite;
    return finite;
}

// R x = sign times the reflected right-hand side rhs(0..p-1), from the last unknown up; false
// where x is not finite.
bool backSubstitute(const Columns& a, const std::array<double, kMaxWhittleOrder>& diagonal,
                    const double* rhs, double sign, std::array<double, kMaxWhittleOrder>& x) {
    const int p = a.unknowns;
    for (int k = p - 1; k >= 0; --k) {
        const auto K = static_cast<std::size_t>(k);
        double sum = sign * rhs[K];
        for (int j = k + 1; j < p; ++j)
            sum -= a.column[static_cast<std::size_t>(j)][K] * x[static_cast<std::size_t>(j)];
        x[K] = sum / diagonal[K];
        if (!std::isfinite(x[K])) return false;
    }
    return true;
}

// R x = the reflected b into alpha; false where x is not finite.
bool solveTriangle(const Columns& a, const std::array<double, kMaxWhittleOrder>& diagonal,
                   RealVector& alpha) {
    const int p = a.unknowns;
    std::array<double, kMaxWhittleOrder> x{};
    if (!backSubstitute(a, diagonal, a.column[static_cast<std::size_t>(p)], 1.0, x)) return false;
    alpha.fill(0.0);
    alpha[0] = 1.0;
    for (int k = 0; k < p; ++k)
        alpha[a.unknown[static_cast<std::size_t>(k)] + 1] = x[static_cast<std::size_t>(k)];
    return true;
}

// The contamination's rows of the residual a x - b at alpha, rows 0..p, in extended precision,
// and their sum of squares.
long double contaminationResidual(const WhittleNodes& nodes, const AutoregressiveLattice& lattice,
                                  const RealVector& alpha, const Columns& a,
                                  std::vector<double>& r) {
    const int p = a.unknowns;
    long double squares = 0.0L;
    for (int k = 0; k <= p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        long double d = 0.0L;
        for (int l = 0; l <= p; ++l)
            d += a.weights[K][static_cast<std::size_t>(l)] * static_cast<long double>(alpha[l]);
        const long double row = contaminationScale(nodes, lattice, k) * d;
        r[K] = static_cast<double>(row);
        squares += row * row;
    }
    return squares;
}

// The residual a x - b of the rows at alpha, row for row as fillRows lays them out, into
// space.residual, and its sum of squares: Q on the rule. The node rows by the compensated rule,
// the contamination's in extended precision: at the minimum alpha(e^iw) cancels at the heavy
// nodes to 1e-8 of its coefficients' sum and less, where the rows' own products round at 1e-16
// of it.
long double residualOf(const WhittleNodes& nodes, WhittleProfileSpace& space,
                       const RealVector& alpha, const Columns& a) {
    const int p = a.unknowns;
    std::vector<double>& r = space.residual;
    r.resize(a.rows);
    long double squares = 0.0L;
    std::size_t row = 0;
    if (nodes.contamination > 0.0) {
        squares = contaminationResidual(nodes, space.lattice, alpha, a, r);
        row = static_cast<std::size_t>(p) + 1;
    }
    constexpr std::size_t kChunk = 64;
    std::array<double, kChunk> re{};
    std::array<double, kChunk> im{};
    const auto count = static_cast<std::size_t>(nodes.count);
    for (std::size_t start = 0; start < count; start += kChunk) {
        const std::size_t part = std::min(kChunk, count - start);
        compensatedOperatorAtNodes(nodes, alpha, p, start, part, re.data(), im.data());
        for (std::size_t b = 0; b < part; ++b, row += 2) {
            const double root = std::sqrt(space.profileWeight[start + b]);
            r[row] = root * re[b];
            r[row + 1] = root * im[b];
            squares += static_cast<long double>(r[row]) * r[row] +
                       static_cast<long double>(r[row + 1]) * r[row + 1];
        }
    }
    return squares;
}

// One step of iterative refinement of the solution: the correction that minimises
// |r + a dx| for the residual r computed as above, by the same interchanges, reflections and
// triangle, kept where Q falls. The rows' rounding left Q on the sharpest rules up to 4e-5 above
// the rule's minimum (the shape's own alpha lower on the rule than the alpha profiled there), and
// the polish's rules never came to agree; one step brings it to some 1e-8.
void refineSolution(const WhittleNodes& nodes, WhittleProfileSpace& space, const Columns& a,
                    const std::array<double, kMaxWhittleOrder>& diagonal, RealVector& alpha) {
    const int p = a.unknowns;
    const long double before = residualOf(nodes, space, alpha, a);
    std::vector<double>& r = space.residual;
    for (int k = 0; k < p; ++k) {
        const auto K = static_cast<std::size_t>(k);
        std::swap(r[K], r[a.interchanged[K]]);
        const double* v = a.column[K];
        double s = 0.0;
        for (std::size_t i = K; i < a.rows; ++i) s += v[i] * r[i];
        s *= a.tau[K];
        for (std::size_t i = K; i < a.rows; ++i) r[i] -= s * v[i];
    }
    std::array<double, kMaxWhittleOrder> dx{};
    if (!backSubstitute(a, diagonal, r.data(), -1.0, dx)) return;
    RealVector refined = alpha;
    for (int k = 0; k < p; ++k)
        refined[a.unknown[static_cast<std::size_t>(k)] + 1] += dx[static_cast<std::size_t>(k)];
    if (residualOf(nodes, space, refined, a) < before) alpha = refined;
}

}  // namespace

bool leastSquaresAutoregression(const WhittleNodes& nodes, WhittleProfileSpace& space,
                                WhittleModel& model) {
    Columns a;
    a.unknowns = model.arOrder;
    if (!fillRows(nodes, space, a)) return false;
    std::array<double, kMaxWhittleOrder> diagonal{};
    for (int k = 0; k < a.unknowns; ++k)
        if (!householderStep(a, k, diagonal[static_cast<std::size_t>(k)])) return false;
    if (!solveTriangle(a, diagonal, model.alpha)) return false;
    if (nodes.compensated) refineSolution(nodes, space, a, diagonal, model.alpha);
    return true;
}

}  // namespace kaldervine
