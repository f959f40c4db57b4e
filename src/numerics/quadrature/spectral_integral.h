// Integrals over the frequencies 0..pi (radians) of a function times the rational spectrum
// of an ARMA model, by Boost's adaptive Gauss-Kronrod rule on a partition split and graded
// at the spectral peaks, so that peaks as narrow as 1e-4 radians are resolved.
#pragma once

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <cstdint>

#include "numerics/roots/operator_gain.h"
#include "records/arma_model.h"

namespace kaldervine {

// Each root adds its argument and, on either side, points at its distance from the unit circle
// times 1, 4, 16, ... up to pi: at most 1 + 2 x 18 points for a distance of 1e-10 (closer roots
// are graded as if at 1e-10). Two operators of order 25 and the ends 0 and pi fit.
constexpr int kMaxPartitionPoints = 2 * 25 * 37 + 2;
// Accuracy asked of the integrals, relative to the whole integral (of its largest component).
constexpr long double kSpectralTolerance = 1e-13L;

// Frequencies 0 = w(0) < w(1) < ... < w(count - 1) = pi (radians), increasing once finished,
// and for each piece k = 1..count-1 the relative rounding level of the integrand on
// [w(k-1), w(k)]: the rule is asked for no more than the integrand's own accuracy.
struct FrequencyPartition {
    std::array<long double, kMaxPartitionPoints> w{};
    std::array<long double, kMaxPartitionPoints> rounding{};
    std::int16_t count = 0;
};

// The partition {0, pi}.
void startPartition(FrequencyPartition& partition);
// Adds the graded points of the roots of the auxiliary polynomial of c(0..n), where the
// gain |c(e^iw)| has its minima: the peaks of a spectrum with c as its denominator.
void addOperatorPeaks(FrequencyPartition& partition, const RealVector& c, std::int16_t n);
// Sorts the points and drops the ones that coincide to rounding; rounding levels start at 0.
void finishPartition(FrequencyPartition& partition);
// Raises each piece's rounding level by that of dividing by the squared gain of c(0..n) as
// squaredGain evaluates it: eps (|c(0)| + ... + |c(n)|) / |c(e^iw)| at the piece's ends, where
// the gain is least (the peaks lie at points of the partition), with a margin.
void addRoundingLevel(FrequencyPartition& partition, const RealVector& c, std::int16_t n);
// The partition of the model's spectrum: 0, pi and the graded peaks of alpha, with the
// rounding level of dividing by |alpha|^2.
void partitionAtPeaks(const ArmaModel& model, FrequencyPartition& partition);
// Whether the integrand keeps some accuracy on every piece: false where a gain divided by
// vanishes to rounding at a point of the partition (a root on the unit circle).
bool integrandResolved(const FrequencyPartition& partition);

// |mu(e^iw)|^2 / |alpha(e^iw)|^2: the model's spectral density without its factor
// varEpsilon / (2 pi), in extended precision (both gains by Horner's rule at e^iw).
inline long double gainRatio(const ArmaModel& model, long double w) {
    const long double cosW = std::cos(w);
    const long double sinW = std::sin(w);
    return squaredGainAt(model.mu, model.maOrder, cosW, sinW) /
           squaredGainAt(model.alpha, model.arOrder, cosW, sinW);
}

namespace detail {

// Boost's 31-point Kronrod rule and its embedded 15-point Gauss rule on [a, b]: the Kronrod
// value, and |Kronrod - Gauss| as its (pessimistic) error. The sums are ours, the nodes and
// weights Boost's: its own recursion (1.74) holds a piece's error, unscaled by the piece's
// width, against a scaled tolerance, and so bisects the narrow pieces at a peak to its limit.
template <typename Value, typename Integrand>
Value kronrodPiece(const Integrand& h, long double a, long double b, long double& error) {
    using Kronrod = boost::math::quadrature::gauss_kronrod<long double, 31>;
    using Gauss = boost::math::quadrature::gauss<long double, 15>;
    using std::abs;
    const auto& x = Kronrod::abscissa();
    const auto& wk = Kronrod::weights();
    const auto& wg = Gauss::weights();
    const long double mean = a + (b - a) / 2;
    const long double half = (b - a) / 2;
    const Value centre = h(mean);
    Value kronrod = centre * wk[0];
    Value gauss = centre * wg[0];
    for (std::size_t i = 1; i < x.size(); ++i) {
        const Value pair = h(mean - half * x[i]) + h(mean + half * x[i]);
        kronrod += pair * wk[i];
        if (i % 2 == 0) gauss += pair * wg[i / 2];  // the Gauss nodes are every second
    }
    error = abs((kronrod - gauss) * half);
    return kronrod * half;
}

// The piece [a, b] with its rule value `whole` and error: bisected while the error exceeds
// `wanted` (absolute) and the piece's rounding level times its value, at most `depth` times.
template <typename Value, typename Integrand>
Value bisectPiece(const Integrand& h, long double a, long double b, const Value& whole,
                  long double error, long double wanted, long double rounding, int depth) {
    using std::abs;
    const long double mid = a + (b - a) / 2;
    if (depth == 0 || error <= wanted || error <= rounding * abs(whole) || !(mid > a && mid < b)) {
        return whole;
    }
    long double leftError = 0.0L;
    long double rightError = 0.0L;
    const Value left = kronrodPiece<Value>(h, a, mid, leftError);
    const Value right = kronrodPiece<Value>(h, mid, b, rightError);
    return bisectPiece(h, a, mid, left, leftError, wanted / 2, rounding, depth - 1) +
           bisectPiece(h, mid, b, right, rightError, wanted / 2, rounding, depth - 1);
}

}  // namespace detail

// The integral over 0..pi of h(w) dw, piece by piece over the partition. Value is long double
// or a vector type with +, -, scaling by long double, construction from 0 and an abs() that
// returns its largest component's modulus (every component is then held to the tolerance
// relative to the largest). The 31-point Gauss-Kronrod rule on every piece, bisected (at
// most 20 times) until its error is below `tolerance` times the whole integral, or below the
// piece's rounding level if that is more.
template <typename Value, typename Integrand>
Value integrateOverPartition(const FrequencyPartition& partition, const Integrand& h,
                             long double tolerance = kSpectralTolerance) {
    constexpr int kMaxBisections = 20;
    std::array<Value, kMaxPartitionPoints> pieceValue{};
    std::array<long double, kMaxPartitionPoints> error{};
    Value whole = Value(0);
    for (int k = 1; k < partition.count; ++k) {
        pieceValue[k] =
            detail::kronrodPiece<Value>(h, partition.w[k - 1], partition.w[k], error[k]);
        whole += pieceValue[k];
    }
    using std::abs;
    const long double wanted = tolerance * abs(whole);
    Value sum = Value(0);
    for (int k = 1; k < partition.count; ++k) {
        sum += detail::bisectPiece(h, partition.w[k - 1], partition.w[k], pieceValue[k], error[k],
                                   wanted, partition.rounding[k], kMaxBisections);
    }
    return sum;
}

// The integral over 0..pi of g(w) |mu(e^iw)|^2 / |alpha(e^iw)|^2 dw, split at the peaks of
// the model's spectrum. Contract: for the models the model dialog accepts (orders 0..25, pole
// moduli up to 0.9999, zeros anywhere) and g smooth on the scale of the pieces (cos(w tau)
// with tau <= 25, a ratio of gains whose own peaks are added to a partition and passed to
// integrateOverPartition instead), the error is below 1e-12 of the integral of |g| times the
// spectrum. g must accept a long double w in radians.
template <typename Value, typename Function>
Value integrateAgainstSpectrum(const ArmaModel& model, const Function& g) {
    FrequencyPartition partition;
    partitionAtPeaks(model, partition);
    const auto h = [&model, &g](long double w) -> Value { return g(w) * gainRatio(model, w); };
    return integrateOverPartition<Value>(partition, h);
}

}  // namespace kaldervine
