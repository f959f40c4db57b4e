// The operators at a rule's nodes where Horner's rule in double cancels.
#include "numerics/fit/operator_at_nodes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace kaldervine {
namespace {

// alpha of a model the polish met around the sharpest AR(25) at rate 7 (ARMA(8, 8), c = 0.05):
// roots 2e-5 beyond the circle (as roots of the auxiliary polynomial, 2e-5 inside) at 0, 1.0,
// 3.0 and 5.0 degrees, and one pair 2.8e-3 from it. Its values at nodes on its roots' arguments
// (and 1e-4 beyond each) are 1e-16 to 1e-12 of |c(0)| + ... + |c(8)| = 262; the references are
// the polynomial at the nodes' cos w and sin w as stored (exact doubles) in mpmath at 60 digits.
struct NodeValueCase {
    double w;
    double re;
    double im;
};

constexpr NodeValueCase kCases[] = {
    {0.0, 1.27675647831893e-14, 0.0},
    {0.0001, 1.2725608974357599e-14, -6.1848828012814524e-14},
    {0.017462380108, -1.9424370929241346e-14, 2.1888038065496403e-15},
    {0.017562380108, -7.4105286488982873e-15, 1.0937509965780323e-13},
    {0.052350526764, 1.1940267385176474e-13, -4.0117660817568081e-14},
    {0.052450526764, -1.0965331740625831e-13, -7.2262623298373461e-13},
    {0.087651545228, -1.8514729766144286e-10, 6.6549445538680114e-11},
    {0.08775154522800001, -1.8421928683630282e-10, 7.3863243130697313e-11},
    {1.5, 10.988292218823327, -2.5234747288588473},
};

constexpr RealVector kClusteredAlpha{1,
                                     -7.8870926776323129,
                                     27.221976972080242,
                                     -53.701811142711108,
                                     66.227675433447558,
                                     -52.283883668308079,
                                     25.803001489259838,
                                     -7.2782110822667807,
                                     0.89834467613065472};

TEST(OperatorAtNodes, CompensatedValuesHoldWhereHornersRuleCancels) {
    const RealVector alpha = kClusteredAlpha;
    const auto nodes = std::make_unique<WhittleNodes>();
    nodes->compensated = true;
    for (const NodeValueCase& c : kCases) {
        const auto j = static_cast<std::size_t>(nodes->count++);
        nodes->cosine[j] = std::cos(c.w);
        nodes->sine[j] = std::sin(c.w);
    }
    const auto count = static_cast<std::size_t>(nodes->count);
    std::array<double, std::size(kCases)> re{};
    std::array<double, std::size(kCases)> im{};
    settledOperatorAtNodes(*nodes, alpha, 8, 0, count, re.data(), im.data());
    for (std::size_t j = 0; j < count; ++j) {
        const double size = std::hypot(kCases[j].re, kCases[j].im);
        EXPECT_LE(std::hypot(re[j] - kCases[j].re, im[j] - kCases[j].im), 1e-11 * size)
            << "w = " << kCases[j].w << ": " << re[j] << " " << im[j];
    }
}

// The compensated rule with fused products (where the processor has FMA) and by Dekker's
// products: the same bits at 1000 nodes spread over 0..pi and crowded at that alpha's roots,
// over more than one block.
TEST(OperatorAtNodes, FusedAndDekkersProductsGiveTheSameBits) {
    const auto nodes = std::make_unique<WhittleNodes>();
    for (int j = 0; j < 1000; ++j) {
        const double w = j % 2 == 0 ? 3.14159 * j / 1000.0 : 0.0875 * j / 1000.0;
        nodes->cosine[static_cast<std::size_t>(j)] = std::cos(w);
        nodes->sine[static_cast<std::size_t>(j)] = std::sin(w);
    }
    nodes->count = 1000;
    std::vector<double> re(1000), im(1000), reHalves(1000), imHalves(1000);
    compensatedOperatorAtNodes(*nodes, kClusteredAlpha, 8, 0, 1000, re.data(), im.data());
    compensatedOperatorAtNodesByHalves(*nodes, kClusteredAlpha, 8, 0, 1000, reHalves.data(),
                                       imHalves.data());
    for (std::size_t j = 0; j < 1000; ++j) {
        EXPECT_EQ(re[j], reHalves[j]) << j;
        EXPECT_EQ(im[j], imHalves[j]) << j;
    }
}

}  // namespace
}  // namespace kaldervine
