// Where the spectral integrals cut 0..pi: the places and widths of the operators' sharp
// features, the points graded about them, and how much accuracy dividing by a gain leaves.
#include "numerics/quadrature/frequency_quadrature.h"

#include "numerics/roots/operator_gain.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// The grading steps down by 4 from pi / 16: a root at distance d from the circle then lies at
// least 2/3 of a piece's half-length beyond each piece outside d, where the 15-point rule
// converges as 3^-23. It stops at a quarter of d.
constexpr long double kGrading = 4.0L;
// Features narrower than this (radians) are graded as if this wide: a dip narrower than that
// moves an integral by less than its width, relative, and the bisections resolve a peak
// closer to the circle.
constexpr long double kNarrowestFeature = 1e-10L;
// Points closer than this (radians) are one: the arguments of a conjugate pair or of a double
// root as the root finder returns them differ by their rounding, and a narrower piece would
// only be one that the rule cannot bisect.
constexpr long double kCoincidentPoints = 1e-15L;
// The rounding of squaredGainAt's extended arithmetic, and the margin over it that covers the
// order's accumulation, the squaring and the noise of the rule's error estimate.
constexpr long double kExtendedEpsilon = std::numeric_limits<long double>::epsilon();
constexpr long double kRoundingMargin = 64.0L;

void addPoint(SpectralPartition& partition, long double w) {
    if (partition.count < kMaxPartitionPoints && w >= 0.0L && w <= kPi)
        partition.w[static_cast<std::size_t>(partition.count++)] = w;
}

// The feature's place and points at distances pi / 16 / 4^k down to a quarter of its width.
void addGradedPoints(const SpectralFeature& feature, SpectralPartition& partition) {
    addPoint(partition, feature.at);
    const long double smallest = std::max(feature.width / kGrading, kNarrowestFeature);
    for (long double step = kMaxPiece / kGrading; step >= smallest; step /= kGrading) {
        addPoint(partition, feature.at - step);
        addPoint(partition, feature.at + step);
    }
}

// Every piece longer than kMaxPiece cut into equal parts, the points kept in order.
void cutLongPieces(SpectralPartition& partition) {
    std::array<long double, kMaxPartitionPoints> cut{};
    int count = 0;
    for (int i = 0; i + 1 < partition.count && count < kMaxPartitionPoints; ++i) {
        const long double a = partition.w[static_cast<std::size_t>(i)];
        const long double b = partition.w[static_cast<std::size_t>(i) + 1];
        const int parts = std::max(1, static_cast<int>(std::ceil((b - a) / kMaxPiece)));
        for (int k = 0; k < parts && count < kMaxPartitionPoints - 1; ++k)
            cut[static_cast<std::size_t>(count++)] = a + (b - a) * k / parts;
    }
    cut[static_cast<std::size_t>(count++)] =
        partition.w[static_cast<std::size_t>(partition.count - 1)];
    partition.w = cut;
    partition.count = count;
}

}  // namespace

void addOperatorFeatures(const RealVector& c, std::int16_t n, std::int16_t rate,
                         SpectralFeatures& features) {
    if (n < 1) return;
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(n, c, roots, polar);
    const long double r = rate;
    for (int i = 1; i <= n; ++i) {
        const long double x = roots[i].re;
        const long double y = roots[i].im;
        const long double angle = std::fabs(std::atan2(y, x));
        SpectralFeature feature{r * angle, r * std::fabs(1.0L - std::hypot(x, y))};
        if (r * angle > kPi) {
            feature = {kPi,
                       r * std::hypot(x - std::cos(kPi / r), std::fabs(y) - std::sin(kPi / r))};
        }
        const bool sharp = std::isfinite(feature.width) && feature.width < kMaxPiece;
        if (sharp && features.count < kMaxSpectralFeatures)
            features.feature[static_cast<std::size_t>(features.count++)] = feature;
    }
}

void buildPartition(const SpectralFeatures& features, SpectralPartition& partition) {
    partition.count = 0;
    addPoint(partition, 0.0L);
    addPoint(partition, kPi);
    for (int i = 0; i < features.count; ++i)
        addGradedPoints(features.feature[static_cast<std::size_t>(i)], partition);
    auto* first = partition.w.begin();
    auto* last = first + partition.count;
    std::sort(first, last);
    last = std::unique(first, last,
                       [](long double x, long double y) { return y - x < kCoincidentPoints; });
    partition.count = static_cast<int>(last - first);
    cutLongPieces(partition);
    partition.rounding.fill(0.0L);
}

void addRoundingLevel(SpectralPartition& partition, const RealVector& c, std::int16_t n) {
    long double size = 0.0L;
    for (int j = 0; j <= n; ++j) size += std::fabs(static_cast<long double>(c[j]));
    const auto modulusAt = [&](int k) {
        const long double w = partition.w[static_cast<std::size_t>(k)];
        return std::sqrt(squaredGainAt(c, n, std::cos(w), std::sin(w)));
    };
    long double previous = modulusAt(0);
    for (int k = 1; k < partition.count; ++k) {
        const long double modulus = modulusAt(k);
        const long double least = std::min(previous, modulus);
        partition.rounding[static_cast<std::size_t>(k)] +=
            kRoundingMargin * kExtendedEpsilon * size / least;
        previous = modulus;
    }
}

bool integrandResolved(const SpectralPartition& partition) {
    for (int k = 1; k < partition.count; ++k) {
        if (!(partition.rounding[static_cast<std::size_t>(k)] < 1.0L)) return false;
    }
    return true;
}

}  // namespace kaldervine
