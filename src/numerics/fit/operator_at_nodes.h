// A lag operator's value c(e^iw) at the nodes of a rule, by Horner's rule in double with the
// nodes side by side; compensated where that cancels, on the rules that ask for it.
#pragma once

#include <cstddef>

#include "numerics/quadrature/whittle_quadrature.h"

namespace kaldervine {

// c(e^iw(j)) for the nodes j = first..first + size - 1 into re[0..size - 1] and
// im[0..size - 1]: node for node the steps of operatorAt (numerics/roots/operator_gain.h),
// which takes one node at a time.
void operatorAtNodes(const WhittleNodes& nodes, const RealVector& c, int n, std::size_t first,
                     std::size_t size, double* re, double* im);

// The same where `nodes.compensated` is set, with every block of 64 nodes in which some value
// cancels below 3.6e-5 of |c(0)| + ... + |c(n)| (where the plain value may err by 1e-10) taken
// again by the compensated rule: within about 1e-13 relative where the plain values are wrong
// in every digit.
void settledOperatorAtNodes(const WhittleNodes& nodes, const RealVector& c, int n,
                            std::size_t first, std::size_t size, double* re, double* im);

// The compensated rule alone, at every node of the range.
void compensatedOperatorAtNodes(const WhittleNodes& nodes, const RealVector& c, int n,
                                std::size_t first, std::size_t size, double* re, double* im);
// The same by Dekker's products alone, as a processor without FMA takes it; where the processor
// has FMA, compensatedOperatorAtNodes takes the error of each product in one fused step, and the
// values are the same to the bit.
void compensatedOperatorAtNodesByHalves(const WhittleNodes& nodes, const RealVector& c, int n,
                                        std::size_t first, std::size_t size, double* re,
                                        double* im);

}  // namespace kaldervine
