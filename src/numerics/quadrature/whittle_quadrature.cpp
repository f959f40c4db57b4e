// The integrand of the likelihood fit on the spectral quadrature: the fixed rule of the
// sampled process's density, adapted to one candidate, and the fresh adaptive check.
#include "numerics/quadrature/whittle_quadrature.h"

#include "numerics/roots/operator_gain.h"

namespace kaldervine {
namespace {

// Each piece of the rule may carry this fraction of the integral as its Kronrod-Gauss
// difference; that difference is the error of the 7-point Gauss rule and overstates the
// 15-point Kronrod rule's error by orders of magnitude, so the rule is far more accurate.
constexpr long double kNodeTolerance = 1e-12L;
// The fresh check: 31-point Kronrod pieces, the worst bisected until their differences sum to
// this fraction of the whole, in at most this many pieces.
constexpr long double kCheckTolerance = 1e-13L;
constexpr std::size_t kCheckPieces = 4096;

// The integrand at one node: f(u) up to its constant factor, and cos w and sin w at w = u / r,
// which the rule keeps.
struct NodeValue {
    long double density;
    long double cosW;
    long double sinW;
};

NodeValue nodeValue(const WhittleProcess& process, long double u) {
    const long double cosU = std::cos(u);
    const long double sinU = std::sin(u);
    const long double density =
        squaredGainRatio(process.mu, process.maOrder, process.alpha, process.arOrder, cosU, sinU);
    if (process.rate == 1) return {density, cosU, sinU};
    const long double w = u / process.rate;
    return {density, std::cos(w), std::sin(w)};
}

// f(u) h(u / r) for h = |alpha|^2 / |mu|^2 of `shape`.
struct WhittleIntegrand {
    const WhittleProcess& process;
    const WhittleModel& shape;
    long double operator()(long double u) const {
        const NodeValue node = nodeValue(process, u);
        return node.density * squaredGainRatio(shape.alpha, shape.arOrder, shape.mu, shape.maOrder,
                                               node.cosW, node.sinW);
    }
};

// The partition for f and h of `shape`: graded about the features of both, h's seen at r.
void partitionFor(const WhittleProcess& process, const WhittleModel& shape,
                  SpectralPartition& partition) {
    SpectralFeatures features = process.features;
    addOperatorFeatures(shape.alpha, shape.arOrder, process.rate, features);
    addOperatorFeatures(shape.mu, shape.maOrder, process.rate, features);
    buildPartition(features, partition);
}

// Appends the 15 nodes of each piece, left to right, with weights Kronrod weight x f(u).
bool appendPieces(const WhittleProcess& process, const WhittleQuadrature& workspace,
                  WhittleNodes& nodes, long double& total) {
    for (const auto& piece : workspace.pieces) {
        for (int k = 0; k < 15; ++k) {
            if (nodes.count == kMaxWhittleNodes) return false;
            long double kronrodWeight = 0.0L;
            const long double u = pieceNode<15>(piece.a, piece.b, k, kronrodWeight);
            const NodeValue node = nodeValue(process, u);
            const long double weight = kronrodWeight * node.density;
            const auto j = static_cast<std::size_t>(nodes.count++);
            nodes.cosine[j] = static_cast<double>(node.cosW);
            nodes.sine[j] = static_cast<double>(node.sinW);
            nodes.weight[j] = static_cast<double>(weight);
            total += weight;
        }
    }
    return true;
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
    process.features.count = 0;
    // f is a function of u itself: its features are those of its operators at rate 1.
    addOperatorFeatures(specified.alpha, specified.arOrder, 1, process.features);
    addOperatorFeatures(specified.mu, specified.maOrder, 1, process.features);
}

bool buildWhittleNodes(const WhittleProcess& process, const WhittleModel& shape,
                       WhittleQuadrature& workspace, WhittleNodes& nodes) {
    nodes.count = 0;
    nodes.contamination = process.contamination;
    partitionFor(process, shape, workspace.partition);
    QuadratureAccuracy accuracy;
    accuracy.pieceTolerance = kNodeTolerance;
    accuracy.maxPieces = kMaxWhittleNodes / 15;
    long double sum = 0.0L;
    if (!adaptiveIntegral<15>(WhittleIntegrand{process, shape}, accuracy, workspace, sum))
        return false;
    long double total = 0.0L;
    if (!appendPieces(process, workspace, nodes, total) || !(total > 0.0L)) return false;
    for (int j = 0; j < nodes.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        nodes.weight[k] = static_cast<double>(nodes.weight[k] / total);
    }
    return true;
}

// Each piece is asked for the absolute accuracy of the whole: the dips of h at roots near the
// circle (where h is a ratio of tiny gains, and rounding error) make a relative accuracy per
// piece unreachable.
long double adaptiveWhittleIntegral(const WhittleProcess& process, const WhittleModel& shape,
                                    WhittleQuadrature& workspace) {
    partitionFor(process, shape, workspace.partition);
    QuadratureAccuracy accuracy;
    accuracy.totalTolerance = kCheckTolerance;
    accuracy.maxPieces = kCheckPieces;
    long double value = 0.0L;
    adaptiveIntegral<31>(WhittleIntegrand{process, shape}, accuracy, workspace, value);
    return value;
}

}  // namespace kaldervine
