// The integrals of the likelihood fit: a fixed Gauss-Kronrod rule for the sampled process's
// density f(u) on u in [0, pi] (radians per unit of time), graded towards the features of the
// integrand f(u) h(u / r), and a fresh adaptive integration that checks it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "numerics/quadrature/frequency_quadrature.h"
#include "numerics/quadrature/measure_gauss_rule.h"
#include "numerics/roots/factored_gain.h"
#include "records/arma_model.h"

namespace kaldervine {

// Room for the nodes of the sharpest spectra (moduli up to 0.9999) adapted to the tolerance.
constexpr int kMaxWhittleNodes = 8192;
// The lags 1..kNodeLags whose cosines a rule tabulates at its nodes: the largest order of a
// fitted model.
constexpr int kNodeLags = 8;

// The sampled process: the specified model (its varEpsilon cancels in the normalisation),
// the rate r (1..8) and the contamination fraction c >= 0.
struct WhittleProcess {
    RealVector alpha{};
    RealVector mu{};
    std::int16_t arOrder = 0;
    std::int16_t maOrder = 0;
    std::int16_t rate = 1;
    double contamination = 0.0;
    // The peaks and dips of f: its poles' and zeros' arguments (no more than 25 each).
    SpectralFeatures features;
    // Each operator's gain as the product over its roots where its coefficients' gain would be
    // compensated at its peaks or dips, and the product agrees with it; f's node values are
    // kept (NodeValueCache) where either is compensated at all, the product or the compensated
    // gain then costing more than a lookup.
    bool alphaFactored = false;
    bool muFactored = false;
    FactoredGain alphaFactors;
    FactoredGain muFactors;
    bool keepsNodeValues = false;
};

// A candidate model alpha(0..p), mu(0..q), alpha(0) = mu(0) = 1, p and q in 0..8.
struct WhittleModel {
    RealVector alpha{};
    RealVector mu{};
    std::int16_t arOrder = 0;
    std::int16_t maOrder = 0;
};

// The g-part of Q as a fixed rule: Q_g = sum of weight(j) h(w(j)), w(j) = u(j) / r, with
// weight(j) = Kronrod weight x f(u(j)) / (the same sum for h = 1), so that h = 1 gives 1.
struct WhittleNodes {
    int count = 0;
    std::array<double, kMaxWhittleNodes> cosine{};  // cos w(j)
    std::array<double, kMaxWhittleNodes> sine{};    // sin w(j)
    std::array<double, kMaxWhittleNodes> weight{};
    double contamination = 0.0;
    // Set on the polish's rules, built around one candidate each, and on the start rule of a
    // sharp process: the objective's operator values that cancel in double are compensated
    // there (numerics/fit/operator_at_nodes.h), and the profile's least squares refined, so that
    // Q on such a rule is that of its integral.
    bool compensated = false;
    // cos(k w(j)) by the Chebyshev recurrence in extended precision from cosine(j), k =
    // 1..kNodeLags, at [(k - 1) count + j]: the profile sums a row for each lag at every
    // evaluation.
    std::vector<long double> lagCosine;
};

// A node of the pieces that resolve f: u, f(u) up to its constant factor, Kronrod weight x
// f(u), cos w and sin w at w = u / r, and h(w) of the shape the rule is adapted to.
struct ResolvingNode {
    long double u = 0.0L;
    long double density = 0.0L;
    long double mass = 0.0L;
    long double cosW = 0.0L;
    long double sinW = 0.0L;
    long double shaped = 0.0L;
};

// f(u) up to its constant factor, and cos w and sin w at w = u / r: the costly part of a node.
struct NodeValue {
    long double density = 0.0L;
    long double cosW = 0.0L;
    long double sinW = 0.0L;
};

// One kept node value: its u and the cache's generation when it was kept (older ones are empty).
struct KeptNodeValue {
    long double u = 0.0L;
    NodeValue value;
    std::uint32_t generation = 0;
};

// The node values of one process's density already computed, by u: the rules and checks of one
// fit share the pieces of the partition graded about f's own features, and each piece halved in
// the same places, so most of their nodes recur (five in six of the rules around the AR(25) of
// the benchmarks fitted as ARMA(8, 8)). An open table probed linearly from a hash of u's bits,
// of kSlots (some 5 MiB, taken when first used), half of them used at most; emptied by a new
// generation for another process, or when full. A lookup costs a fraction of a value's two
// reductions of u and its gains, where f is compensated near clustered roots a small fraction.
struct NodeValueCache {
    static constexpr std::size_t kSlots = std::size_t{1} << 16;
    static constexpr std::size_t kMaxKept = kSlots / 2;
    RealVector alpha{};
    RealVector mu{};
    std::int16_t arOrder = -1;
    std::int16_t maOrder = -1;
    std::int16_t rate = 0;
    std::vector<KeptNodeValue> slots;
    std::uint32_t generation = 1;
    std::size_t kept = 0;
    // The density's own integral (h = 1) once computed: every fresh check of the process divides
    // by it, whatever the candidate and the contamination.
    std::optional<long double> densityIntegral;
};

// Every kept value forgotten (the process stays the one the cache is for).
void forgetNodeValues(NodeValueCache& known);

// The quadrature's room for the rule and the check, owned by the caller: the adaptive
// integration's pieces, the partition of h alone on which the rule is compressed, and the
// nodes of one piece of it.
struct WhittleQuadrature {
    QuadratureWorkspace<long double> integration;
    SpectralPartition shapePartition;
    std::vector<ResolvingNode> seen;       // every node the integration evaluated, in turn
    std::vector<ResolvingNode> resolving;  // those of the pieces left, left to right
    // Of one piece being compressed: the nodes mapped onto [-1, 1], and their masses.
    std::vector<double> points;
    std::vector<double> masses;
    MeasureGaussSpace gauss;
    NodeValueCache known;
};

// The process of `specified` seen at `rate` with contamination fraction `contamination`.
void describeWhittleProcess(const ArmaModel& specified, std::int16_t rate, double contamination,
                            WhittleProcess& process);
// Nodes of 15-point Gauss-Kronrod rules on a partition of [0, pi] graded geometrically
// towards the features of f and of h of `shape` (its roots' arguments, and the band's edge
// when a root lies just beyond it), then refined until each piece of f(u) h(u / r) is
// resolved to 1e-12 of the whole; pieces at most pi / 16 long, so that any h of degree 8
// is resolved as well. Where that takes more than 1000 nodes (a sharp f), on each piece of the
// partition graded towards the features of mu of `shape` alone the nodes that resolve f are
// then compressed into the Gauss rule of the measure f(u) du there (12 nodes with positive
// weights, exact for every h that is a polynomial of degree 23 in u on the piece), where that
// rule gives f h of `shape` to within 1e-12 of the whole too; otherwise the piece is halved.
// So the sharpest f costs nodes mainly while the rule is built: an AR(25) with poles at
// 0.9999 needs 4500 nodes to resolve, and its start rule keeps 195. False when the nodes do not
// fit.
bool buildWhittleNodes(const WhittleProcess& process, const WhittleModel& shape,
                       WhittleQuadrature& workspace, WhittleNodes& nodes);
// The integral of f(u) h(u / r) over [0, pi], h of `shape`, in extended precision by Boost's
// 31-point Gauss-Kronrod rule on the same graded partition, its worst piece bisected until the
// differences are small, independent of the fixed rule's nodes; its ratio to the same integral
// for h = 1 is the share of g in Q. With `sharing`, the partition's pieces are integrated side by
// side on its threads, to the same value.
long double adaptiveWhittleIntegral(const WhittleProcess& process, const WhittleModel& shape,
                                    WhittleQuadrature& workspace,
                                    const PieceSharing* sharing = nullptr);
// The same for h = 1, computed once for the process whose node values the workspace keeps.
long double adaptiveDensityIntegral(const WhittleProcess& process, WhittleQuadrature& workspace,
                                    const PieceSharing* sharing = nullptr);

}  // namespace kaldervine
