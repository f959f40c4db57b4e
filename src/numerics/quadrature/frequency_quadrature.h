// Integrals over the frequencies 0..pi (radians) of rational spectra, alone or times smooth or
// rational weights. The interval is cut finer towards the operators' roots near the unit
// circle, each piece is integrated by Boost.Math's Gauss-Kronrod nodes, and the worst piece is
// bisected until the sum is accurate: the pieces left are also the nodes of the likelihood
// fit's rule.
#pragma once

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "records/arma_model.h"

namespace kaldervine {

// The features of a specified model of orders up to 25 and of a candidate of orders up to 8
// on each operator, with room for two more.
constexpr int kMaxSpectralFeatures = 2 * 25 + 2 * 8 + 2;
// No piece is longer than this (radians): on it the 15-point rule integrates a weight of
// degree 8 in e^iw, or cos(w tau) for tau up to a few, to rounding in a few bisections.
constexpr long double kMaxPiece = std::numbers::pi_v<long double> / 16;
// Points of a partition: the ends, each feature and 2 x 16 graded points about it.
constexpr int kMaxPartitionPoints = 2 + kMaxSpectralFeatures * 33;
// A piece is bisected at most this often: 2^-40 of pi / 16 is some 1e-13 radians, narrower
// than any feature the grading leaves to the rule.
constexpr int kMaxBisections = 40;

// A place w in [0, pi] where an integrand may change sharply, and the distance (radians) over
// which it does: the argument of a root near the unit circle and that root's distance from
// the circle, or the band's edge w = pi and a root's distance from it.
struct SpectralFeature {
    long double at = 0.0L;
    long double width = 0.0L;
};

struct SpectralFeatures {
    std::array<SpectralFeature, kMaxSpectralFeatures> feature{};
    int count = 0;
};

// Adds the features of the operator c(0..n) seen at `rate` (1..8): a root z of its auxiliary
// polynomial makes the gain dip or peak at w = |arg z| over a width 1 - |z|, that is at
// u = r w over r (1 - |z|) in the frequency u = r w of the sampled process; a root beyond the
// band (r |arg z| > pi) steepens the gain at the band's edge u = pi over r times its distance
// from e^(i pi / r). Only features narrower than kMaxPiece count; the rest are smooth there.
void addOperatorFeatures(const RealVector& c, std::int16_t n, std::int16_t rate,
                         SpectralFeatures& features);

// Points 0 = w(0) < w(1) < ... < w(count - 1) = pi (radians), and for each piece
// k = 1..count-1 the relative rounding level of the integrand on [w(k-1), w(k)]: the rule is
// asked for no more than the integrand's own accuracy (0 where nothing limits it).
struct SpectralPartition {
    std::array<long double, kMaxPartitionPoints> w{};
    std::array<long double, kMaxPartitionPoints> rounding{};
    int count = 0;
};

// The partition graded about every feature (the feature's place and points at distances
// pi / 64, pi / 256, ... down to a quarter of its width), with points that coincide to
// rounding merged, every piece longer than kMaxPiece cut into equal parts, and rounding
// levels 0.
void buildPartition(const SpectralFeatures& features, SpectralPartition& partition);
// Raises each piece's rounding level by that of dividing by the squared gain of c(0..n) at
// w as squaredGainAt evaluates it: eps (|c(0)| + ... + |c(n)|) / |c(e^iw)| at the piece's
// ends, where the gain is least (its minima lie at points of the partition), with a margin.
void addRoundingLevel(SpectralPartition& partition, const RealVector& c, std::int16_t n);
// Whether the integrand keeps some accuracy on every piece: false where a gain divided by
// vanishes to rounding at a point of the partition (a root on the unit circle).
bool integrandResolved(const SpectralPartition& partition);

// The Gauss-Kronrod rule of `Points` (15 or 31) nodes on [-1, 1] from Boost.Math, with its
// embedded Gauss rule: nodes 0, +-x(1..Points / 2), the Gauss nodes those of even index.
template <int Points>
struct KronrodRule {
    using Kronrod = boost::math::quadrature::gauss_kronrod<long double, Points>;
    using Gauss = boost::math::quadrature::gauss<long double, Points / 2>;
    static const auto& abscissa() { return Kronrod::abscissa(); }
    static const auto& weights() { return Kronrod::weights(); }
    static const auto& gaussWeights() { return Gauss::weights(); }
};

// The node u(k) of the rule on [a, b] for k = 0..Points-1 in the order centre, then -x(1),
// +x(1), -x(2), ..., and its Kronrod weight times (b - a) / 2.
template <int Points>
long double pieceNode(long double a, long double b, int k, long double& weight) {
    const auto& x = KronrodRule<Points>::abscissa();
    const auto i = static_cast<std::size_t>((k + 1) / 2);
    const int side = k % 2 == 1 ? -1 : 1;
    const long double half = (b - a) / 2;
    weight = half * KronrodRule<Points>::weights()[i];
    return (a + b) / 2 + side * half * x[i];
}

// The Kronrod value of h over [a, b] and, in `error`, |Kronrod - Gauss| for it: the error of
// the embedded Gauss rule, which overstates the Kronrod rule's own by orders of magnitude.
// Value is long double or a vector type with +=, scaling by long double, subtraction,
// construction from 0 and an abs() that returns its largest component's modulus.
template <int Points, typename Value, typename Integrand>
Value kronrodPiece(const Integrand& h, long double a, long double b, long double& error) {
    using std::abs;
    const auto& x = KronrodRule<Points>::abscissa();
    const auto& kronrod = KronrodRule<Points>::weights();
    const auto& gauss = KronrodRule<Points>::gaussWeights();
    const long double mean = (a + b) / 2;
    const long double half = (b - a) / 2;
    Value kronrodSum(0.0L);
    Value gaussSum(0.0L);
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (int side = (i == 0 ? 1 : -1); side <= 1; side += 2) {
            const Value value = h(mean + side * half * x[i]);
            kronrodSum += value * kronrod[i];
            if (i % 2 == 0) gaussSum += value * gauss[i / 2];
        }
    }
    error = abs(kronrodSum - gaussSum) * half;
    return kronrodSum * half;
}

// A piece of the driver: its value by the rule and, as `open`, its error where it may still
// be bisected (0 once it is resolved to its rounding level, at kMaxBisections or too narrow
// to halve).
// `serial` counts the pieces the driver evaluated before this one: the integrand's calls
// Points x serial .. Points x serial + Points - 1 of the integration were its nodes, in
// pieceNode's order (kronrodPiece's), so that an integrand that keeps what it computed at each
// call finds it again for the pieces left.
template <typename Value>
struct QuadraturePiece {
    long double a = 0.0L;
    long double b = 0.0L;
    Value value{};
    long double open = 0.0L;
    long double rounding = 0.0L;
    int depth = 0;
    std::size_t serial = 0;
};

// What the driver is asked for. `pieceTolerance` bounds each piece's error, relative to the
// first sum over the partition (for a fixed rule, whose nodes must serve integrands near the
// one adapted to); `totalTolerance` bounds the sum of the errors, relative to the integral
// (for a value). `maxPieces` is the room; a fixed rule of more pieces is refused.
struct QuadratureAccuracy {
    long double pieceTolerance = std::numeric_limits<long double>::infinity();
    long double totalTolerance = std::numeric_limits<long double>::infinity();
    std::size_t maxPieces = 4096;
};

// A way to evaluate a partition's pieces side by side: run(context, count, body) calls body(k)
// for every k in 0..count-1, each once, on the threads it has, and returns when all are done.
// The integrand must then be safe to call from all of them at once.
struct PieceSharing {
    void* context = nullptr;
    void (*run)(void* context, int count, const std::function<void(int)>& body) = nullptr;
};

// The pieces of the last integration, ordered by their left ends once the driver returns.
template <typename Value>
struct QuadratureWorkspace {
    SpectralPartition partition;
    std::vector<QuadraturePiece<Value>> pieces;
};

namespace detail {

template <int Points, typename Value, typename Integrand>
QuadraturePiece<Value> evaluatedPiece(const Integrand& h, long double a, long double b,
                                      long double rounding, int depth, std::size_t& evaluated) {
    using std::abs;
    QuadraturePiece<Value> piece{a, b, Value(0.0L), 0.0L, rounding, depth, evaluated++};
    long double error = 0.0L;
    piece.value = kronrodPiece<Points, Value>(h, a, b, error);
    const long double mid = (a + b) / 2;
    const bool divisible = depth < kMaxBisections && mid > a && mid < b;
    const bool resolved = error <= rounding * abs(piece.value);
    piece.open = divisible && !resolved ? error : 0.0L;
    return piece;
}

template <typename Value>
bool lessOpen(const QuadraturePiece<Value>& x, const QuadraturePiece<Value>& y) {
    return x.open < y.open;
}

// The worst piece, at the front of the heap, replaced by its halves; `open` follows.
template <int Points, typename Value, typename Integrand>
void bisectWorst(const Integrand& h, std::vector<QuadraturePiece<Value>>& heap, long double& open,
                 std::size_t& evaluated) {
    std::pop_heap(heap.begin(), heap.end(), lessOpen<Value>);
    const QuadraturePiece<Value> worst = heap.back();
    const long double mid = (worst.a + worst.b) / 2;
    const int depth = worst.depth + 1;
    heap.back() = evaluatedPiece<Points, Value>(h, worst.a, mid, worst.rounding, depth, evaluated);
    std::push_heap(heap.begin(), heap.end(), lessOpen<Value>);
    heap.push_back(
        evaluatedPiece<Points, Value>(h, mid, worst.b, worst.rounding, depth, evaluated));
    std::push_heap(heap.begin(), heap.end(), lessOpen<Value>);
    open += heap[heap.size() - 2].open + heap.back().open - worst.open;
}

// Every piece of the partition, left to right, on the threads of `sharing` where it is given.
template <int Points, typename Value, typename Integrand>
void partitionPieces(const Integrand& h, const SpectralPartition& partition,
                     const PieceSharing* sharing, std::vector<QuadraturePiece<Value>>& pieces) {
    const int count = std::max(partition.count - 1, 0);
    pieces.resize(static_cast<std::size_t>(count));
    const std::function<void(int)> piece = [&](int k) {
        const auto at = static_cast<std::size_t>(k);
        std::size_t serial = at;
        pieces[at] = evaluatedPiece<Points, Value>(h, partition.w[at], partition.w[at + 1],
                                                   partition.rounding[at + 1], 0, serial);
    };
    if (sharing != nullptr && sharing->run != nullptr && count > 1) {
        sharing->run(sharing->context, count, piece);
        return;
    }
    for (int k = 0; k < count; ++k) piece(k);
}

}  // namespace detail

// The integral of h over the partition's span by the `Points`-point rule: every piece of the
// partition (side by side where `sharing` is given), then the piece of the largest open error
// bisected until every piece's error is within pieceTolerance of the first sum and the errors
// sum to within totalTolerance of the integral. The result is the sum of the pieces (left to
// right in workspace.pieces), the same however the first were shared; false, with that sum,
// when the room ran out first.
template <int Points, typename Value, typename Integrand>
bool adaptiveIntegral(const Integrand& h, const QuadratureAccuracy& accuracy,
                      QuadratureWorkspace<Value>& workspace, Value& sum,
                      const PieceSharing* sharing = nullptr) {
    using std::abs;
    const SpectralPartition& partition = workspace.partition;
    auto& heap = workspace.pieces;
    heap.clear();
    heap.reserve(std::max(accuracy.maxPieces, static_cast<std::size_t>(partition.count)));
    detail::partitionPieces<Points, Value>(h, partition, sharing, heap);
    Value whole(0.0L);
    long double open = 0.0L;
    std::size_t evaluated = heap.size();
    for (const auto& piece : heap) {
        whole += piece.value;
        open += piece.open;
    }
    std::make_heap(heap.begin(), heap.end(), detail::lessOpen<Value>);
    const long double pieceWanted = accuracy.pieceTolerance * abs(whole);
    bool room = heap.size() <= accuracy.maxPieces;
    while (room && !heap.empty() && heap.front().open > 0.0L &&
           (heap.front().open > pieceWanted || open > accuracy.totalTolerance * abs(whole))) {
        room = heap.size() < accuracy.maxPieces;
        if (room) detail::bisectWorst<Points, Value>(h, heap, open, evaluated);
    }
    std::sort(heap.begin(), heap.end(), [](const auto& x, const auto& y) { return x.a < y.a; });
    sum = Value(0.0L);
    for (const auto& piece : heap) sum += piece.value;
    return room;
}

}  // namespace kaldervine
