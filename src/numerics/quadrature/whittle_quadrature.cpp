// The integration of the likelihood fit, all in one place: the graded partition of [0, pi],
// the fixed Gauss-Kronrod rule built on it, and the fresh adaptive check on the same partition.
#include "numerics/quadrature/whittle_quadrature.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <numbers>

#include "numerics/roots/operator_gain.h"
#include "numerics/roots/polynomial_roots.h"

namespace kaldervine {
namespace {

using Kronrod15 = boost::math::quadrature::gauss_kronrod<long double, 15>;
using Gauss7 = boost::math::quadrature::gauss<long double, 7>;

constexpr long double kPi = std::numbers::pi_v<long double>;
// Each piece of the rule may carry this fraction of the integral as its Kronrod-Gauss
// difference; that difference is the error of the 7-point Gauss rule and overstates the
// 15-point Kronrod rule's error by orders of magnitude, so the rule is far more accurate.
constexpr long double kNodeTolerance = 1e-12L;
constexpr long double kMaxPiece = kPi / 16;
constexpr int kMaxBisections = 40;
// The grading steps down by 4 from pi / 16: a root at distance d from the real axis then lies
// at least 2/3 of a piece's half-length beyond each piece outside d, where the 15-point rule
// converges as 3^-23. It stops at a quarter of d, and at 1e-10: a dip narrower than that
// moves Q by less than its width, relative, and a peak so narrow is no sensible minimum.
constexpr long double kGrading = 4.0L;
constexpr long double kMinPiece = 1e-10L;
// Points of the partition: the ends, each feature and 2 x 16 graded points about it.
constexpr int kMaxPoints = 2 + kMaxWhittleFeatures * 33;
// The fresh check: 31-point Kronrod pieces, the worst bisected until their differences sum to
// this fraction of the whole, in at most this many pieces.
constexpr long double kCheckTolerance = 1e-13L;
constexpr std::size_t kCheckPieces = 4096;

using Features = std::array<WhittleFeature, kMaxWhittleFeatures>;

struct Partition {
    std::array<long double, kMaxPoints> point{};
    int count = 0;
    void add(long double u) {
        if (count < kMaxPoints && u >= 0.0L && u <= kPi)
            point[static_cast<std::size_t>(count++)] = u;
    }
};

struct Piece {
    long double a;
    long double b;
    int depth;
};

// The Kronrod-Gauss difference of one piece [a, b], as an error of its integral: Boost's rule
// without recursion reports it for the piece mapped onto [-1, 1], unscaled by (b - a) / 2.
template <int Points, typename F>
long double pieceIntegral(F f, long double a, long double b, long double& error) {
    using Kronrod = boost::math::quadrature::gauss_kronrod<long double, Points>;
    long double difference = 0.0L;
    const long double value = Kronrod::integrate(f, a, b, 0, 0.0L, &difference);
    error = difference * (b - a) / 2;
    return value;
}

// f(u) up to its constant factor: the specified model's gain ratio at u radians per unit
// of time, given cos u and sin u.
long double specifiedDensity(const WhittleProcess& process, long double cosU, long double sinU) {
    return squaredGainAt(process.mu, process.maOrder, cosU, sinU) /
           squaredGainAt(process.alpha, process.arOrder, cosU, sinU);
}

long double modelGain(const WhittleModel& model, long double cosW, long double sinW) {
    return squaredGainAt(model.alpha, model.arOrder, cosW, sinW) /
           squaredGainAt(model.mu, model.maOrder, cosW, sinW);
}

// The integrand at one node: f(u), and cos w and sin w at w = u / r, which the rule keeps.
struct NodeValue {
    long double density;
    long double cosW;
    long double sinW;
};

NodeValue nodeValue(const WhittleProcess& process, long double u) {
    const long double cosU = std::cos(u);
    const long double sinU = std::sin(u);
    if (process.rate == 1) return {specifiedDensity(process, cosU, sinU), cosU, sinU};
    const long double w = u / process.rate;
    return {specifiedDensity(process, cosU, sinU), std::cos(w), std::sin(w)};
}

long double integrand(const WhittleProcess& process, const WhittleModel& shape, long double u) {
    const NodeValue node = nodeValue(process, u);
    return node.density * modelGain(shape, node.cosW, node.sinW);
}

// The features of an operator c(0..n) seen at `rate`: a root z of its auxiliary polynomial
// makes the gain dip or peak at w = |arg z| over a width 1 - |z|, that is at u = r w over
// r (1 - |z|); a root beyond the band (r w > pi) steepens the integrand at the band's edge
// over r times its distance from e^(i pi / r). Only features narrower than a piece count.
void addRootFeatures(const RealVector& c, std::int16_t n, std::int16_t rate, Features& features,
                     int& count) {
    if (n < 1) return;
    ComplexVector roots{};
    ComplexVector polar{};
    rootsFromCoefficients(n, c, roots, polar);
    const long double r = rate;
    for (int i = 1; i <= n; ++i) {
        const long double x = roots[i].re;
        const long double y = roots[i].im;
        const long double angle = std::fabs(std::atan2(y, x));
        const long double modulus = std::hypot(x, y);
        WhittleFeature feature{r * angle, r * std::fabs(1.0L - modulus)};
        if (r * angle > kPi) {
            feature = {kPi,
                       r * std::hypot(x - std::cos(kPi / r), std::fabs(y) - std::sin(kPi / r))};
        }
        const bool sharp = std::isfinite(feature.width) && feature.width < kMaxPiece;
        if (sharp && count < kMaxWhittleFeatures)
            features[static_cast<std::size_t>(count++)] = feature;
    }
}

// Points about a feature at distances pi / 16 / 4^k down to a quarter of its width.
void addGradedPoints(const WhittleFeature& feature, Partition& partition) {
    partition.add(feature.at);
    const long double smallest = std::max(feature.width / kGrading, kMinPiece);
    for (long double step = kMaxPiece / kGrading; step >= smallest; step /= kGrading) {
        partition.add(feature.at - step);
        partition.add(feature.at + step);
    }
}

// The partition for f and h of `shape`: graded about every feature, sorted, without pieces
// shorter than 1e-15, and no piece longer than pi / 16.
void buildPartition(const WhittleProcess& process, const WhittleModel& shape,
                    Partition& partition) {
    Features features = process.features;
    int count = process.featureCount;
    addRootFeatures(shape.alpha, shape.arOrder, process.rate, features, count);
    addRootFeatures(shape.mu, shape.maOrder, process.rate, features, count);
    partition.count = 0;
    partition.add(0.0L);
    partition.add(kPi);
    for (int i = 0; i < count; ++i)
        addGradedPoints(features[static_cast<std::size_t>(i)], partition);
    auto first = partition.point.begin();
    auto last = first + partition.count;
    std::sort(first, last);
    auto end =
        std::unique(first, last, [](long double x, long double y) { return y - x < 1e-15L; });
    partition.count = static_cast<int>(end - first);
}

// The pieces of the partition, each cut into equal parts no longer than pi / 16, pushed from
// the right so that the leftmost is taken first.
template <std::size_t N>
void pushPieces(const Partition& partition, std::array<Piece, N>& stack, std::size_t& top) {
    for (int i = partition.count - 2; i >= 0; --i) {
        const long double a = partition.point[static_cast<std::size_t>(i)];
        const long double b = partition.point[static_cast<std::size_t>(i) + 1];
        const int parts = std::max(1, static_cast<int>(std::ceil((b - a) / kMaxPiece)));
        for (int k = parts - 1; k >= 0 && top < N; --k)
            stack[top++] = {a + (b - a) * k / parts, a + (b - a) * (k + 1) / parts, 0};
    }
}

// The 15 nodes of the Kronrod rule on [a, b]: f and the angles at each, and the piece's
// Kronrod-Gauss difference for f h of `shape` as an error of its integral. The rule's nodes
// are x(0) = 0, +-x(1..7); the 7-point Gauss rule's are those of even index.
struct KronrodPiece {
    std::array<NodeValue, 15> node{};
    std::array<long double, 15> weight{};  // Kronrod weight x (b - a) / 2
    long double difference = 0.0L;
};

void evaluatePiece(const WhittleProcess& process, const WhittleModel& shape, long double a,
                   long double b, KronrodPiece& piece) {
    const auto& x = Kronrod15::abscissa();
    const auto& kronrod = Kronrod15::weights();
    const auto& gauss = Gauss7::weights();
    const long double mean = (a + b) / 2;
    const long double half = (b - a) / 2;
    long double kronrodSum = 0.0L;
    long double gaussSum = 0.0L;
    std::size_t k = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (int side = (i == 0 ? 1 : -1); side <= 1; side += 2) {
            piece.node[k] = nodeValue(process, mean + side * half * x[i]);
            piece.weight[k] = half * kronrod[i];
            const long double value =
                piece.node[k].density * modelGain(shape, piece.node[k].cosW, piece.node[k].sinW);
            kronrodSum += kronrod[i] * value;
            if (i % 2 == 0) gaussSum += gauss[i / 2] * value;
            ++k;
        }
    }
    piece.difference = std::fabs(kronrodSum - gaussSum) * half;
}

// Appends the piece's nodes with weights Kronrod weight x f(u).
bool appendPiece(const KronrodPiece& piece, WhittleNodes& nodes, long double& total) {
    for (std::size_t k = 0; k < piece.node.size(); ++k) {
        if (nodes.count == kMaxWhittleNodes) return false;
        const long double weight = piece.weight[k] * piece.node[k].density;
        const auto j = static_cast<std::size_t>(nodes.count++);
        nodes.cosine[j] = static_cast<double>(piece.node[k].cosW);
        nodes.sine[j] = static_cast<double>(piece.node[k].sinW);
        nodes.weight[j] = static_cast<double>(weight);
        total += weight;
    }
    return true;
}

// The whole of f(u) h(u / r) by the 15-point Kronrod rule on the graded partition: the scale
// of the tolerances, accurate to well under a per cent since the grading resolves every
// feature's width.
template <int Points>
long double partitionSum(const WhittleProcess& process, const WhittleModel& shape,
                         const Partition& partition) {
    static std::array<Piece, kMaxPoints * 2> stack{};
    std::size_t top = 0;
    pushPieces(partition, stack, top);
    long double sum = 0.0L;
    auto f = [&](long double u) { return integrand(process, shape, u); };
    long double error = 0.0L;
    for (std::size_t i = 0; i < top; ++i)
        sum += pieceIntegral<Points>(f, stack[i].a, stack[i].b, error);
    return sum;
}

}  // namespace

void describeWhittleProcess(const ArmaModel& specified, std::int16_t rate, double contamination,
                            WhittleProcess& process) {
    process.alpha = specified.alpha;
    process.mu = specified.mu;
    process.arOrder = specified.arOrder;
    process.maOrder = specified.maOrder;
    process.rate = rate;
    process.contamination = contamination;
    process.featureCount = 0;
    // f is a function of u itself: its features are those of its operators at rate 1.
    addRootFeatures(specified.alpha, specified.arOrder, 1, process.features, process.featureCount);
    addRootFeatures(specified.mu, specified.maOrder, 1, process.features, process.featureCount);
}

bool buildWhittleNodes(const WhittleProcess& process, const WhittleModel& shape,
                       WhittleNodes& nodes) {
    nodes.count = 0;
    nodes.contamination = process.contamination;
    static Partition partition;
    buildPartition(process, shape, partition);
    const long double allowed = kNodeTolerance * partitionSum<15>(process, shape, partition);
    static std::array<Piece, kMaxPoints * 2 + 2 * kMaxBisections> stack{};
    std::size_t top = 0;
    pushPieces(partition, stack, top);
    long double total = 0.0L;
    KronrodPiece values;
    while (top > 0) {
        const Piece piece = stack[--top];
        evaluatePiece(process, shape, piece.a, piece.b, values);
        if (values.difference > allowed && piece.depth < kMaxBisections &&
            top + 2 <= stack.size()) {
            const long double middle = (piece.a + piece.b) / 2;
            stack[top++] = {middle, piece.b, piece.depth + 1};
            stack[top++] = {piece.a, middle, piece.depth + 1};
            continue;
        }
        if (!appendPiece(values, nodes, total)) return false;
    }
    if (!(total > 0.0L)) return false;
    for (int j = 0; j < nodes.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        nodes.weight[k] = static_cast<double>(nodes.weight[k] / total);
    }
    return true;
}

namespace {

struct CheckPiece {
    long double a;
    long double b;
    long double value;
    long double error;
};

bool largerError(const CheckPiece& x, const CheckPiece& y) {
    return x.error < y.error;
}

// The check's pieces of a whole partition, count of them in the heap, and the sums of their
// values and Kronrod-Gauss differences.
template <typename F>
void startCheckPieces(const std::array<Piece, 2 * static_cast<std::size_t>(kMaxPoints)>& stack,
                      std::size_t top, const F& f, std::array<CheckPiece, kCheckPieces>& heap,
                      std::size_t& count, long double& value, long double& error) {
    for (std::size_t i = 0; i < top && count < heap.size(); ++i) {
        CheckPiece& piece = heap[count++];
        piece = {stack[i].a, stack[i].b, 0.0L, 0.0L};
        piece.value = pieceIntegral<31>(f, piece.a, piece.b, piece.error);
        value += piece.value;
        error += piece.error;
    }
    std::make_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(count), largerError);
}

// The piece of the largest difference replaced by its two halves; the sums follow.
template <typename F>
void bisectWorstPiece(const F& f, std::array<CheckPiece, kCheckPieces>& heap, std::size_t& count,
                      long double& value, long double& error) {
    std::pop_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(count), largerError);
    const CheckPiece worst = heap[count - 1];
    const long double middle = (worst.a + worst.b) / 2;
    CheckPiece left{worst.a, middle, 0.0L, 0.0L};
    CheckPiece right{middle, worst.b, 0.0L, 0.0L};
    left.value = pieceIntegral<31>(f, left.a, left.b, left.error);
    right.value = pieceIntegral<31>(f, right.a, right.b, right.error);
    value += left.value + right.value - worst.value;
    error += left.error + right.error - worst.error;
    heap[count - 1] = left;
    std::push_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(count), largerError);
    heap[count++] = right;
    std::push_heap(heap.begin(), heap.begin() + static_cast<std::ptrdiff_t>(count), largerError);
}

}  // namespace

// Boost's own adaptive recursion asks each piece for a relative accuracy, which the dips of h
// at roots near the circle (where h is a ratio of tiny gains, and rounding error) make
// unreachable; here the piece with the largest Kronrod-Gauss difference is bisected until the
// differences sum to 1e-13 of the whole or the room of 4096 pieces is used.
long double adaptiveWhittleIntegral(const WhittleProcess& process, const WhittleModel& shape) {
    static Partition partition;
    static std::array<Piece, 2 * static_cast<std::size_t>(kMaxPoints)> stack{};
    static std::array<CheckPiece, kCheckPieces> heap{};
    buildPartition(process, shape, partition);
    std::size_t top = 0;
    pushPieces(partition, stack, top);
    auto f = [&](long double u) { return integrand(process, shape, u); };
    long double value = 0.0L;
    long double error = 0.0L;
    std::size_t count = 0;
    startCheckPieces(stack, top, f, heap, count, value, error);
    while (error > kCheckTolerance * std::fabs(value) && count + 1 < heap.size()) {
        bisectWorstPiece(f, heap, count, value, error);
    }
    return value;
}

}  // namespace kaldervine
