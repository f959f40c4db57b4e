// The Gauss rule of a discrete positive measure: n nodes and positive weights that integrate
// every polynomial of degree up to 2n - 1 as the measure does. The likelihood fit's rule
// compresses the many nodes that resolve a sharp density into a few on each piece.
#pragma once

#include <vector>

namespace kaldervine {

// The room of the Lanczos vectors, owned by the caller: m x n values.
struct MeasureGaussSpace {
    std::vector<double> basis;
};

// The measure of `weights`(0..m-1) > 0 at `points`(0..m-1) in [-1, 1]: its Gauss rule of at
// most n nodes (fewer where the measure's support is numerically that small), ascending, in
// nodes(0..k-1) and weights(0..k-1), summing to the measure's mass; returns k.
int measureGaussRule(const double* points, const double* weights, int m, int n, double* nodes,
                     double* gaussWeights, MeasureGaussSpace& space);

}  // namespace kaldervine
