// The integrand of the likelihood fit on the spectral quadrature: the fixed rule of the
// sampled process's density, adapted to one candidate, and the fresh adaptive check.
#include "numerics/quadrature/whittle_quadrature.h"

#include <complex>
#include <cstdint>
#include <cstring>

#include "numerics/roots/circle_point.h"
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

// How the gain of an operator of the process, or of the shape a rule is adapted to, is
// evaluated. Where the coefficients' gain is compensated at one of its peaks or dips at least (a
// sharp f, or h with zeros near the circle, whose rules' nodes crowd there), the product over its
// roots, which costs no more than the plain rule against some twelve times that for the
// compensated one; unless the product does not agree with it (clustered roots), and then the
// process's node values are worth keeping. Elsewhere the coefficients' plain gain, as cheap.
struct OperatorForm {
    bool compensated = false;
    bool factored = false;
};

OperatorForm operatorForm(const RealVector& c, std::int16_t n, FactoredGain& gain,
                          long double agreement, long double floor = 0.0L) {
    OperatorForm form;
    if (n < 1 || !gainFactors(c, n, gain)) return form;
    for (int i = 1; i <= n && !form.compensated; ++i) {
        const CirclePoint at =
            circlePoint(std::fabs(std::arg(gain.roots[static_cast<std::size_t>(i)])));
        form.compensated = gainCompensatedAt(c, n, at.cos, at.sin);
    }
    // The product is checked only where it would serve: the check is most of the cost.
    form.factored = form.compensated && factorsAgreeAbove(c, gain, agreement, floor);
    return form;
}

long double operatorGain(const RealVector& c, std::int16_t n, bool factored,
                         const FactoredGain& gain, long double cosW, long double sinW) {
    return factored ? factoredSquaredGain(gain, cosW, sinW) : squaredGainAt(c, n, cosW, sinW);
}

NodeValue computedNodeValue(const WhittleProcess& process, long double u) {
    const CirclePoint atU = circlePoint(u);
    const long double density = operatorGain(process.mu, process.maOrder, process.muFactored,
                                             process.muFactors, atU.cos, atU.sin) /
                                operatorGain(process.alpha, process.arOrder, process.alphaFactored,
                                             process.alphaFactors, atU.cos, atU.sin);
    if (process.rate == 1) return {density, atU.cos, atU.sin};
    const CirclePoint atW = circlePoint(u / process.rate);
    return {density, atW.cos, atW.sin};
}

}  // namespace

void forgetNodeValues(NodeValueCache& known) {
    known.kept = 0;
    if (++known.generation != 0) return;
    // After 2^32 generations the oldest slots would look new again.
    for (KeptNodeValue& slot : known.slots) slot.generation = 0;
    known.generation = 1;
}

namespace {

// The cache emptied unless it holds `process`'s density (nodeValue empties it when full).
void keepFor(const WhittleProcess& process, NodeValueCache& known) {
    const bool same = known.arOrder == process.arOrder && known.maOrder == process.maOrder &&
                      known.rate == process.rate && known.alpha == process.alpha &&
                      known.mu == process.mu;
    if (same) return;
    forgetNodeValues(known);
    known.densityIntegral.reset();
    known.alpha = process.alpha;
    known.mu = process.mu;
    known.arOrder = process.arOrder;
    known.maOrder = process.maOrder;
    known.rate = process.rate;
}

// The first slot to probe for u: a multiplicative hash of its significand and exponent.
std::size_t firstSlot(long double u) {
    std::uint64_t significand = 0;
    std::uint16_t exponent = 0;
    std::memcpy(&significand, &u, sizeof significand);
    if constexpr (sizeof(long double) > sizeof(significand))
        std::memcpy(&exponent, reinterpret_cast<const char*>(&u) + sizeof significand,
                    sizeof exponent);
    const std::uint64_t mixed =
        (significand ^ (std::uint64_t{exponent} << 48U)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> 48U);  // 16 bits: kSlots
}

// The node's values, from the cache where they are worth keeping and known; `known` holds
// process's density.
NodeValue nodeValue(const WhittleProcess& process, long double u, NodeValueCache& known) {
    if (!process.keepsNodeValues) return computedNodeValue(process, u);
    if (known.slots.empty()) known.slots.resize(NodeValueCache::kSlots);
    // A rule or a check may evaluate more nodes than the table keeps; it then starts afresh.
    if (known.kept >= NodeValueCache::kMaxKept) forgetNodeValues(known);
    constexpr std::size_t kMask = NodeValueCache::kSlots - 1;
    std::size_t at = firstSlot(u) & kMask;
    while (known.slots[at].generation == known.generation) {
        if (known.slots[at].u == u) return known.slots[at].value;
        at = (at + 1) & kMask;
    }
    KeptNodeValue& slot = known.slots[at];
    slot.u = u;
    slot.value = computedNodeValue(process, u);
    slot.generation = known.generation;
    ++known.kept;
    return slot.value;
}

// The shape h = |alpha|^2 / |mu|^2 that a rule is adapted to, with the forms of its gains: the
// zeros of a sharp fit's candidates crowd the circle (a contaminated fit keeps them 1e-7 inside
// it), and so do the rule's nodes; the coefficients' gain of mu was compensated at a sixth of the
// nodes of the AR(25) of the benchmarks fitted as ARMA(8, 8) with c = 0.9.
struct ShapeGains {
    const WhittleModel& shape;
    bool alphaFactored = false;
    bool muFactored = false;
    FactoredGain alphaFactors;
    FactoredGain muFactors;
};

// The agreement asked of the shape's products where they only place a rule's nodes: a rule's
// weights come from f alone, and the shape only decides where the rule resolves f h; Q on the
// rule takes the candidate's own operators at the nodes, and the fresh check, whose digits are
// printed, asks kFactoredAgreement. A fit's candidates have roots within 1e-6 of the circle where
// the AR(25) of the benchmarks has its poles, and the product over roots found in extended
// precision from coefficients in double is the exact gain of roots moved by some 1e-14, which a
// rule resolves as well. At rates above 1 the band's compression crowds those roots into
// clusters (alpha of that AR(25) fitted as ARMA(8, 8) at rate 7: seven roots within 5 degrees
// of 1, 2e-5 from the circle), and the product then differs by a few 1e-6 where the gain is
// 1e-18 to 1e-6 and by tens of per cent at its dips, 1e-29 of its largest value: the dips of
// roots moved by their rounding. Held within 1e-6 there, no product served such shapes, and the
// compensated gain took a third of those fits; held within 1e-3 wherever the gain is at least
// 1e-16 of its largest, the products serve, those fits take a third less time on one thread,
// and no minimum of either benchmark grid rises by 1e-6 (two fall, by up to 1.3e-4). Where the
// product fails even this (roots on the circle to extended precision, or clustered tighter)
// the compensated gain serves.
constexpr long double kShapeNodeAgreement = 1e-3L;
constexpr long double kShapeNodeFloor = 1e-16L;

ShapeGains shapeGainsOf(const WhittleModel& shape, long double agreement, long double floor) {
    ShapeGains gains{shape};
    gains.alphaFactored =
        operatorForm(shape.alpha, shape.arOrder, gains.alphaFactors, agreement, floor).factored;
    gains.muFactored =
        operatorForm(shape.mu, shape.maOrder, gains.muFactors, agreement, floor).factored;
    return gains;
}

// h(u / r) at the node.
long double shapeGain(const ShapeGains& gains, const NodeValue& node) {
    const WhittleModel& shape = gains.shape;
    return operatorGain(shape.alpha, shape.arOrder, gains.alphaFactored, gains.alphaFactors,
                        node.cosW, node.sinW) /
           operatorGain(shape.mu, shape.maOrder, gains.muFactored, gains.muFactors, node.cosW,
                        node.sinW);
}

// f(u) h(u / r) for h of `shape`, f's values kept in `known` where it is given (computed
// afresh otherwise, as where the integrand is called from several threads at once); where
// `seen` is given, each call's u, f, cos w, sin w and h are kept there in the order of the calls
// (the mass left 0).
struct WhittleIntegrand {
    const WhittleProcess& process;
    const ShapeGains& shape;
    NodeValueCache* known = nullptr;
    std::vector<ResolvingNode>* seen = nullptr;
    long double operator()(long double u) const {
        const NodeValue node =
            known != nullptr ? nodeValue(process, u, *known) : computedNodeValue(process, u);
        const long double shaped = shapeGain(shape, node);
        if (seen != nullptr) seen->push_back({u, node.density, 0.0L, node.cosW, node.sinW, shaped});
        return node.density * shaped;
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

// The partition on which the rule is compressed: graded about the features of mu of `shape`
// alone, seen at r. f is the compressed rule's measure and needs no pieces of its own; nor does
// |alpha|^2, a polynomial of degree up to 8 in cos w, which the Gauss rule of degree 23
// integrates as exactly as the pieces that resolve it.
void shapePartitionFor(const WhittleProcess& process, const WhittleModel& shape,
                       SpectralPartition& partition) {
    SpectralFeatures features;
    addOperatorFeatures(shape.mu, shape.maOrder, process.rate, features);
    buildPartition(features, partition);
}

// A rule is compressed only where f needs more nodes than this to resolve (the sharpest
// processes: 4500 for an AR(25) with poles at 0.9999, against 240 to 645 for those of the
// benchmark grid): building the Gauss rules costs some tens of evaluations on the nodes they
// save, and the grid's fits, compressed, were no faster (and the search, its start rule
// changed, lost two basins of the reference table).
constexpr std::size_t kCompressedFrom = 1000;

// The nodes of a compressed piece: the Gauss rule of f(u) du on it, exact for polynomials of
// degree 23 in u like the 15-point Kronrod rule (22) that resolves a smooth f, which it then
// merely shortens.
constexpr int kGaussNodes = 12;

// The rule being built: the integrand it is adapted to, and the integral of f h over [0, pi]
// by the resolving pieces, to which its compression is held.
struct RuleBuilder {
    const WhittleProcess& process;
    const ShapeGains& shape;
    WhittleQuadrature& workspace;
    WhittleNodes& nodes;
    long double shaped = 0.0L;
    long double total = 0.0L;  // the sum of the weights, for h = 1
};

bool appendNode(RuleBuilder& rule, long double cosW, long double sinW, long double weight) {
    WhittleNodes& nodes = rule.nodes;
    if (nodes.count == kMaxWhittleNodes) return false;
    const auto j = static_cast<std::size_t>(nodes.count++);
    nodes.cosine[j] = static_cast<double>(cosW);
    nodes.sine[j] = static_cast<double>(sinW);
    nodes.weight[j] = static_cast<double>(weight);
    rule.total += weight;
    return true;
}

// The resolving pieces' nodes, left to right, as the integration saw them, with their masses.
void resolvingNodes(RuleBuilder& rule) {
    WhittleQuadrature& workspace = rule.workspace;
    workspace.resolving.clear();
    for (const auto& piece : workspace.integration.pieces) {
        for (int k = 0; k < 15; ++k) {
            long double kronrodWeight = 0.0L;
            pieceNode<15>(piece.a, piece.b, k, kronrodWeight);
            ResolvingNode node = workspace.seen[15 * piece.serial + static_cast<std::size_t>(k)];
            node.mass = kronrodWeight * node.density;
            workspace.resolving.push_back(node);
        }
    }
}

// The resolving pieces first..last-1 as they are: 15 nodes each, weights Kronrod weight x f(u).
bool appendResolving(RuleBuilder& rule, std::size_t first, std::size_t last) {
    for (std::size_t k = 15 * first; k < 15 * last; ++k) {
        const ResolvingNode& node = rule.workspace.resolving[k];
        if (!appendNode(rule, node.cosW, node.sinW, node.mass)) return false;
    }
    return true;
}

// The Gauss rule of the measure of the resolving pieces first..last-1 (their nodes
// 15 first..15 last - 1) at its nodes, and the integrals of f h of the shape by both.
struct CompressedPiece {
    std::array<NodeValue, kGaussNodes> node{};
    std::array<double, kGaussNodes> weight{};
    int count = 0;
    long double resolved = 0.0L;
    long double compressed = 0.0L;
};

CompressedPiece compressedPiece(RuleBuilder& rule, std::size_t first, std::size_t last) {
    WhittleQuadrature& workspace = rule.workspace;
    const auto& pieces = workspace.integration.pieces;
    const long double mid = (pieces[first].a + pieces[last - 1].b) / 2;
    const long double half = (pieces[last - 1].b - pieces[first].a) / 2;
    CompressedPiece piece;
    workspace.points.clear();
    workspace.masses.clear();
    for (std::size_t k = 15 * first; k < 15 * last; ++k) {
        const ResolvingNode& node = workspace.resolving[k];
        workspace.points.push_back(static_cast<double>((node.u - mid) / half));
        workspace.masses.push_back(static_cast<double>(node.mass));
        piece.resolved += node.mass * node.shaped;
    }
    std::array<double, kGaussNodes> x{};
    piece.count = measureGaussRule(workspace.points.data(), workspace.masses.data(),
                                   static_cast<int>(workspace.points.size()), kGaussNodes, x.data(),
                                   piece.weight.data(), workspace.gauss);
    for (int i = 0; i < piece.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        piece.node[at] = computedNodeValue(rule.process, mid + half * x[at]);
        piece.compressed += piece.weight[at] * shapeGain(rule.shape, piece.node[at]);
    }
    return piece;
}

// The resolving pieces first..last-1 compressed, where the Gauss rule of their measure gives
// f h of the shape as they do; halved otherwise, down to single pieces, kept as they are.
bool appendCompressed(RuleBuilder& rule, std::size_t first, std::size_t last) {
    if (last - first < 2) return appendResolving(rule, first, last);
    const CompressedPiece piece = compressedPiece(rule, first, last);
    if (std::fabs(piece.compressed - piece.resolved) > kNodeTolerance * std::fabs(rule.shaped)) {
        const std::size_t split = first + (last - first) / 2;
        return appendCompressed(rule, first, split) && appendCompressed(rule, split, last);
    }
    for (int i = 0; i < piece.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!appendNode(rule, piece.node[at].cosW, piece.node[at].sinW, piece.weight[at]))
            return false;
    }
    return true;
}

// Each piece of h's own partition compressed: the resolving pieces whose midpoints lie in it.
bool appendPieces(RuleBuilder& rule) {
    const auto& pieces = rule.workspace.integration.pieces;
    const SpectralPartition& coarse = rule.workspace.shapePartition;
    std::size_t first = 0;
    for (int k = 1; k < coarse.count && first < pieces.size(); ++k) {
        const long double end = coarse.w[static_cast<std::size_t>(k)];
        std::size_t last = first;
        const bool final = k + 1 == coarse.count;
        while (last < pieces.size() && (final || (pieces[last].a + pieces[last].b) / 2 < end))
            ++last;
        if (!appendCompressed(rule, first, last)) return false;
        first = last;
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
    const OperatorForm alpha =
        operatorForm(specified.alpha, specified.arOrder, process.alphaFactors, kFactoredAgreement);
    const OperatorForm mu =
        operatorForm(specified.mu, specified.maOrder, process.muFactors, kFactoredAgreement);
    process.alphaFactored = alpha.factored;
    process.muFactored = mu.factored;
    process.keepsNodeValues = alpha.compensated || mu.compensated;
}

namespace {

void tabulateLagCosines(WhittleNodes& nodes) {
    const auto count = static_cast<std::size_t>(nodes.count);
    nodes.lagCosine.resize(kNodeLags * count);
    for (std::size_t j = 0; j < count; ++j) {
        const long double twiceCos = 2.0L * nodes.cosine[j];
        long double before = 1.0L;
        long double current = nodes.cosine[j];
        for (std::size_t k = 0; k < kNodeLags; ++k) {
            nodes.lagCosine[k * count + j] = current;
            const long double next = twiceCos * current - before;
            before = current;
            current = next;
        }
    }
}

}  // namespace

bool buildWhittleNodes(const WhittleProcess& process, const WhittleModel& shape,
                       WhittleQuadrature& workspace, WhittleNodes& nodes) {
    nodes.count = 0;
    nodes.contamination = process.contamination;
    partitionFor(process, shape, workspace.integration.partition);
    QuadratureAccuracy accuracy;
    accuracy.pieceTolerance = kNodeTolerance;
    accuracy.maxPieces = kMaxWhittleNodes / 15;
    const ShapeGains gains = shapeGainsOf(shape, kShapeNodeAgreement, kShapeNodeFloor);
    RuleBuilder rule{process, gains, workspace, nodes};
    workspace.seen.clear();
    keepFor(process, workspace.known);
    if (!adaptiveIntegral<15>(WhittleIntegrand{process, gains, &workspace.known, &workspace.seen},
                              accuracy, workspace.integration, rule.shaped))
        return false;
    const std::size_t pieces = workspace.integration.pieces.size();
    const bool compressing = 15 * pieces > kCompressedFrom;
    resolvingNodes(rule);
    if (compressing) {
        shapePartitionFor(process, shape, workspace.shapePartition);
        if (!appendPieces(rule)) return false;
    } else if (!appendResolving(rule, 0, pieces)) {
        return false;
    }
    if (!(rule.total > 0.0L)) return false;
    for (int j = 0; j < nodes.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        nodes.weight[k] = static_cast<double>(nodes.weight[k] / rule.total);
    }
    tabulateLagCosines(nodes);
    return true;
}

// Each piece is asked for the absolute accuracy of the whole: the dips of h at roots near the
// circle (where h is a ratio of tiny gains, and rounding error) make a relative accuracy per
// piece unreachable. Shared among threads, the check's nodes take f afresh: the kept values are
// not for several threads at once, and are the same values (the check's nodes, of another rule
// than the fixed rule's, seldom recur).
long double adaptiveWhittleIntegral(const WhittleProcess& process, const WhittleModel& shape,
                                    WhittleQuadrature& workspace, const PieceSharing* sharing) {
    partitionFor(process, shape, workspace.integration.partition);
    QuadratureAccuracy accuracy;
    accuracy.totalTolerance = kCheckTolerance;
    accuracy.maxPieces = kCheckPieces;
    long double value = 0.0L;
    keepFor(process, workspace.known);
    const ShapeGains gains = shapeGainsOf(shape, kFactoredAgreement, 0.0L);
    NodeValueCache* known = sharing != nullptr ? nullptr : &workspace.known;
    adaptiveIntegral<31>(WhittleIntegrand{process, gains, known}, accuracy, workspace.integration,
                         value, sharing);
    return value;
}

long double adaptiveDensityIntegral(const WhittleProcess& process, WhittleQuadrature& workspace,
                                    const PieceSharing* sharing) {
    keepFor(process, workspace.known);
    if (!workspace.known.densityIntegral) {
        WhittleModel flat;
        flat.alpha[0] = 1.0;
        flat.mu[0] = 1.0;
        const long double integral = adaptiveWhittleIntegral(process, flat, workspace, sharing);
        workspace.known.densityIntegral = integral;
    }
    return *workspace.known.densityIntegral;
}

}  // namespace kaldervine
