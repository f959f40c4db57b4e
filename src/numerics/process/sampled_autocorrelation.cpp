// The sampled autocorrelations as integrals of the spectrum times cos(w j / r), all lags of a
// pass from the same nodes of the adaptive rule, since the spectrum is the same for each; and
// the drawn curves' autocovariances from one adapted rule of that quadrature.
#include "numerics/process/sampled_autocorrelation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "numerics/quadrature/frequency_quadrature.h"
#include "numerics/roots/circle_point.h"
#include "numerics/roots/operator_gain.h"

namespace kaldervine {
namespace {

// Lag 0 and 17 more: p + q + 1 = 17 for the largest estimated orders, so that the dialog's
// lags take one pass. Lag 0 rides in every pass, so that the rule's tolerance is relative to
// gamma(0) for every lag.
constexpr int kLagsPerPass = 18;

// Accuracy asked of the integrals, relative to gamma(0): the rounding of the extended
// arithmetic leaves room below it, and the promise of 1e-10 for every lag above it.
constexpr long double kLagTolerance = 1e-13L;

// A tenth of a pixel of a 256-pixel frame, and of a point of a figure file, is above 2e-4 of
// the curve's range, itself at least gamma(0) / 2: the curves' integrals are held to 1e-9
// of gamma(0), which leaves the rule's error estimate a wide margin.
constexpr long double kCurveTolerance = 1e-9L;
// The curves' density is evaluated by plain Horner's rule in a precision whose rounding
// level of dividing by the denominator's gain (a bound on its relative error, with its own
// margin) stays this far below kCurveTolerance on every piece.
constexpr long double kPlainDensityLevel = kCurveTolerance / 10;
// The rounding of double over that of long double, by which the partition's levels scale.
constexpr long double kDoubleOverExtended =
    std::numeric_limits<double>::epsilon() / std::numeric_limits<long double>::epsilon();
// The curves' nodes are summed in blocks of this many, whose cosine recurrences run side by
// side in the lanes of vector registers.
constexpr int kNodeBlock = 8;
constexpr int kCurvePoints = 31;

// The integrals of one pass: value(0) at lag 0, value(k) at the pass's k-th lag, k = 1..N-1.
// The rule starts its sums from 0 and weighs its error by abs() of this vector.
template <int N>
struct LagIntegrals {
    std::array<long double, N> value{};
    LagIntegrals(long double v = 0.0L) { value.fill(v); }  // NOLINT: the rule writes K sum = 0
    LagIntegrals& operator+=(const LagIntegrals& b) {
        for (int k = 0; k < N; ++k) value[k] += b.value[k];
        return *this;
    }
    LagIntegrals& operator*=(long double s) {
        for (long double& v : value) v *= s;
        return *this;
    }
};

template <int N>
LagIntegrals<N> operator*(LagIntegrals<N> a, long double s) {
    return a *= s;
}
template <int N>
LagIntegrals<N> operator-(LagIntegrals<N> a, const LagIntegrals<N>& b) {
    return a += b * -1.0L;
}

// The largest modulus, in practice that of lag 0 (|integral of f cos| <= integral of f).
template <int N>
long double abs(const LagIntegrals<N>& a) {
    long double largest = 0.0L;
    for (long double v : a.value) largest = std::max(largest, std::fabs(v));
    return largest;
}

using DialogLags = LagIntegrals<kLagsPerPass>;
// Lag 0, the middle lag and the last lag of a drawn curve: the rule adapted to these serves
// every lag between, whose cosines are no more oscillatory than the last one's.
using CurveProbe = LagIntegrals<3>;

// cos(w k / rate) for lag 0 and lags first..first + 16, by the Chebyshev recurrence
// cos((k+1) x) = 2 cos(x) cos(k x) - cos((k-1) x) from one cosine: in extended precision
// its error grows as k^2 eps, below 1e-14 for every k <= kMaxLag.
DialogLags lagCosines(long double w, int rate, int first) {
    const long double c1 = circlePoint(w / rate).cos;
    DialogLags cosines(1.0L);
    long double previous = 1.0L;
    long double current = c1;
    for (int k = 1; k < first + kLagsPerPass - 1; ++k) {
        if (k >= first) cosines.value[k - first + 1] = current;
        const long double next = 2.0L * c1 * current - previous;
        previous = current;
        current = next;
    }
    return cosines;
}

// The model's partition with the rounding level of dividing by its denominator's gain;
// false where that gain vanishes to rounding.
bool spectrumPartition(const ArmaModel& model, SpectralPartition& partition) {
    SpectralFeatures features;
    addOperatorFeatures(model.alpha, model.arOrder, 1, features);
    addOperatorFeatures(model.mu, model.maOrder, 1, features);
    buildPartition(features, partition);
    addRoundingLevel(partition, model.alpha, model.arOrder);
    return integrandResolved(partition);
}

// How the curves' density is evaluated: Horner's rule in double or in long double where the
// rounding level of dividing by the denominator's gain allows it in that precision (below
// kPlainDensityLevel), else squaredGainAt with its compensation for crowded roots.
enum class DensityPrecision { Double, Extended, Compensated };

// |mu(e^iw)|^2 / |alpha(e^iw)|^2 at the nodes' frequency w (radians), its cosine and sine in
// double: their rounding moves w by some 1e-16, which changes the density by far less than
// the curves' tolerance even at a peak 1e-10 wide.
template <typename Real>
double plainRatio(const ArmaModel& model, double c, double s) {
    const auto num = operatorAt<Real>(model.mu, model.maOrder, c, s);
    const auto den = operatorAt<Real>(model.alpha, model.arOrder, c, s);
    return static_cast<double>((num.re * num.re + num.im * num.im) /
                               (den.re * den.re + den.im * den.im));
}

// |mu(e^iw)|^2 / |alpha(e^iw)|^2 in the chosen precision.
struct CurveDensity {
    const ArmaModel& model;
    DensityPrecision precision = DensityPrecision::Compensated;
    double operator()(double w) const {
        const double c = std::cos(w);
        const double s = std::sin(w);
        switch (precision) {
            case DensityPrecision::Double:
                return plainRatio<double>(model, c, s);
            case DensityPrecision::Extended:
                return plainRatio<long double>(model, c, s);
            case DensityPrecision::Compensated:
                break;
        }
        return static_cast<double>(
            squaredGainRatio(model.mu, model.maOrder, model.alpha, model.arOrder, c, s));
    }
};

// The cheapest precision whose rounding level stays below kPlainDensityLevel on every piece,
// with the partition's levels raised to double's rounding where double is chosen.
DensityPrecision densityPrecision(SpectralPartition& partition) {
    long double level = 0.0L;
    for (int k = 1; k < partition.count; ++k)
        level = std::max(level, partition.rounding[static_cast<std::size_t>(k)]);
    if (!(level < kPlainDensityLevel)) return DensityPrecision::Compensated;
    if (!(level * kDoubleOverExtended < kPlainDensityLevel)) return DensityPrecision::Extended;
    for (int k = 1; k < partition.count; ++k)
        partition.rounding[static_cast<std::size_t>(k)] *= kDoubleOverExtended;
    return DensityPrecision::Double;
}

// One block of nodes of a piece: Kronrod weight times density, and 2 cos(w step), with the
// recurrence's cosines at lags 0 and -1. Nodes beyond the piece's count weigh 0.
struct NodeBlock {
    std::array<double, kNodeBlock> weighted{};
    std::array<double, kNodeBlock> twiceCos{};
    std::array<double, kNodeBlock> current{};
    std::array<double, kNodeBlock> previous{};
};

// The curves' sums, lane by lane of the node blocks: lane(j)(b) for lag j = 0..kMaxOrdinate.
struct CurveSums {
    std::array<std::array<double, kNodeBlock>, kMaxOrdinate + 1> lane{};
};

// The densities at the nodes of every piece the rule evaluated, in the order of its calls,
// so that each piece left finds its kCurvePoints densities by its serial.
struct NodeDensities {
    std::vector<double> value;
    const double* find(const QuadraturePiece<CurveProbe>& piece) const {
        return &value[piece.serial * kCurvePoints];
    }
};

NodeBlock nodeBlock(const QuadraturePiece<CurveProbe>& piece, const double* densities, double step,
                    int firstNode) {
    NodeBlock block;
    for (int b = 0; b < kNodeBlock; ++b) {
        const auto i = static_cast<std::size_t>(b);
        block.current[i] = 1.0;
        const int k = firstNode + b;
        if (k >= kCurvePoints) continue;
        long double weight = 0.0L;
        const auto u = static_cast<double>(pieceNode<kCurvePoints>(piece.a, piece.b, k, weight));
        block.weighted[i] = static_cast<double>(weight) * densities[k];
        block.previous[i] = std::cos(u * step);
        block.twiceCos[i] = 2.0 * block.previous[i];
    }
    return block;
}

// Adds the block's share of integral of f(w) cos(w j step) dw to sums.lane(j), j = 0..lastLag,
// the cosines by the Chebyshev recurrence in double: its error grows as j^2 eps, below 1e-11
// at the 300 lags of a curve.
void addBlock(NodeBlock& block, int lastLag, CurveSums& sums) {
    auto& c = block.current;
    auto& p = block.previous;
    const auto& t = block.twiceCos;
    const auto& w = block.weighted;
    for (std::size_t j = 0; j <= static_cast<std::size_t>(lastLag); ++j) {
        auto& lane = sums.lane[j];
        for (std::size_t b = 0; b < kNodeBlock; ++b) {
            lane[b] += w[b] * c[b];
            const double next = t[b] * c[b] - p[b];
            p[b] = c[b];
            c[b] = next;
        }
    }
}

// gamma(j) = scale times the lanes' sum at lag j, j = 0..lastLag; false unless all are
// finite and gamma(0) > 0.
bool scaledSums(const CurveSums& sums, double scale, int lastLag, OrdinateVector& gamma) {
    for (std::size_t j = 0; j <= static_cast<std::size_t>(lastLag); ++j) {
        double sum = 0.0;
        for (const double part : sums.lane[j]) sum += part;
        gamma[j] = scale * sum;
        if (!std::isfinite(gamma[j])) return false;
    }
    return gamma[0] > 0.0;
}

}  // namespace

bool computeSampledAutocorrelations(const ArmaModel& specified, std::int16_t rate,
                                    std::int16_t lastLag, RealVector& R) {
    const auto workspace = std::make_unique<QuadratureWorkspace<DialogLags>>();
    if (!spectrumPartition(specified, workspace->partition)) return false;
    QuadratureAccuracy accuracy;
    accuracy.totalTolerance = kLagTolerance;
    for (int first = 1; first <= lastLag; first += kLagsPerPass - 1) {
        const auto h = [&specified, rate, first](long double w) {
            const CirclePoint at = circlePoint(w);
            return lagCosines(w, rate, first) * squaredGainRatio(specified.mu, specified.maOrder,
                                                                 specified.alpha, specified.arOrder,
                                                                 at.cos, at.sin);
        };
        DialogLags I;
        adaptiveIntegral<31>(h, accuracy, *workspace, I);
        const long double gamma0 = I.value[0];
        if (!(std::isfinite(gamma0) && gamma0 > 0.0L)) return false;
        const int last = std::min<int>(lastLag, first + kLagsPerPass - 2);
        for (int j = first; j <= last; ++j) {
            const long double rho = I.value[j - first + 1] / gamma0;
            if (!std::isfinite(rho)) return false;
            R[j] = static_cast<double>(rho);
        }
    }
    R[0] = 1.0;
    return true;
}

bool computeAutocovariancesAtLags(const ArmaModel& model, double step, std::int16_t lastLag,
                                  OrdinateVector& gamma) {
    const auto workspace = std::make_unique<QuadratureWorkspace<CurveProbe>>();
    if (!spectrumPartition(model, workspace->partition)) return false;
    const CurveDensity f{model, densityPrecision(workspace->partition)};
    NodeDensities seen;
    const int middleLag = lastLag / 2;
    const double middle = step * middleLag;
    const double last = step * lastLag;
    const auto h = [&f, &seen, middle, last](long double node) {
        const auto w = static_cast<double>(node);
        seen.value.push_back(f(w));
        CurveProbe probe(seen.value.back());
        probe.value[1] *= std::cos(w * middle);
        probe.value[2] *= std::cos(w * last);
        return probe;
    };
    QuadratureAccuracy accuracy;
    accuracy.totalTolerance = kCurveTolerance;
    CurveProbe probe;
    adaptiveIntegral<kCurvePoints>(h, accuracy, *workspace, probe);
    const auto sums = std::make_unique<CurveSums>();
    for (const auto& piece : workspace->pieces) {
        const double* densities = seen.find(piece);
        for (int k = 0; k < kCurvePoints; k += kNodeBlock) {
            NodeBlock block = nodeBlock(piece, densities, step, k);
            addBlock(block, lastLag, *sums);
        }
    }
    return scaledSums(*sums, model.varEpsilon / std::numbers::pi, lastLag, gamma);
}

}  // namespace kaldervine
