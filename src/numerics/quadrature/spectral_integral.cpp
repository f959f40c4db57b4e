// The partition of 0..pi at the spectral peaks that the integrals of spectral_integral.h use.
#include "numerics/quadrature/spectral_integral.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
// Roots nearer the circle than this are graded as if at this distance; the rule's bisections
// resolve what lies closer.
constexpr long double kClosestDistance = 1e-10L;
// Points closer than this (radians) are one: the arguments of a conjugate pair or of a double
// root as the root finder returns them differ by their rounding.
constexpr long double kCoincident = 1e-13L;
// The rounding of squaredGain's extended arithmetic, and the margin over it that covers the
// order's accumulation, the squaring and the noise of the rule's error estimate.
constexpr long double kExtendedEpsilon = std::numeric_limits<long double>::epsilon();
constexpr long double kRoundingMargin = 64.0L;
// A root whose imaginary component is below this fraction of its modulus counts as real.
constexpr double kRealRoot = 1e-12;
// Steps between graded points: each piece then spans at most a factor 4 in distance from the
// root, where the peak's shape varies slowly enough for a few bisections of the rule.
constexpr long double kGrading = 4.0L;

void addPoint(FrequencyPartition& partition, long double w) {
    if (!(w > 0.0L && w < kPi) || partition.count >= kMaxPartitionPoints) return;
    partition.w[partition.count++] = w;
}

// The argument theta of the root (0..pi: conjugates share it) and theta +- distance 4^m.
void addGradedPoints(FrequencyPartition& partition, Complex root) {
    const long double re = root.re;
    const long double im = root.im;
    const long double theta = std::fabs(std::atan2(im, re));
    const long double distance = std::max(std::fabs(1.0L - std::hypot(re, im)), kClosestDistance);
    addPoint(partition, theta);
    for (long double step = distance; step < kPi; step *= kGrading) {
        addPoint(partition, theta - step);
        addPoint(partition, theta + step);
    }
}

}  // namespace

void startPartition(FrequencyPartition& partition) {
    partition.w[0] = 0.0L;
    partition.w[1] = kPi;
    partition.count = 2;
}

void addOperatorPeaks(FrequencyPartition& partition, const RealVector& c, std::int16_t n) {
    if (n < 1) return;
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(n, c, roots, polar);
    // A conjugate pair's peak once: its two moduli differ in their rounding, and so would the
    // graded points, leaving pieces too narrow for the rule. Real roots may carry a rounding
    // of either sign in their imaginary component.
    for (int i = 1; i <= n; ++i) {
        const double realTolerance = kRealRoot * std::hypot(roots[i].re, roots[i].im);
        if (roots[i].im >= -realTolerance) addGradedPoints(partition, roots[i]);
    }
}

void finishPartition(FrequencyPartition& partition) {
    auto* first = partition.w.begin();
    auto* last = first + partition.count;
    std::sort(first, last);
    // A piece narrower than that would only be one that the rule cannot bisect.
    const auto coincide = [](long double a, long double b) { return b - a <= kCoincident; };
    last = std::unique(first, last, coincide);
    partition.count = static_cast<std::int16_t>(last - first);
    partition.w[0] = 0.0L;
    partition.w[partition.count - 1] = kPi;
    partition.rounding.fill(0.0L);
}

void addRoundingLevel(FrequencyPartition& partition, const RealVector& c, std::int16_t n) {
    long double size = 0.0L;
    for (int j = 0; j <= n; ++j) size += std::fabs(static_cast<long double>(c[j]));
    long double previous = std::sqrt(squaredGain(c, n, partition.w[0]));
    for (int k = 1; k < partition.count; ++k) {
        const long double modulus = std::sqrt(squaredGain(c, n, partition.w[k]));
        const long double least = std::min(previous, modulus);
        partition.rounding[k] += kRoundingMargin * kExtendedEpsilon * size / least;
        previous = modulus;
    }
}

bool integrandResolved(const FrequencyPartition& partition) {
    for (int k = 1; k < partition.count; ++k) {
        if (!(partition.rounding[k] < 1.0L)) return false;
    }
    return true;
}

void partitionAtPeaks(const ArmaModel& model, FrequencyPartition& partition) {
    startPartition(partition);
    addOperatorPeaks(partition, model.alpha, model.arOrder);
    finishPartition(partition);
    addRoundingLevel(partition, model.alpha, model.arOrder);
}

}  // namespace kaldervine
