// The point e^(iw) against mpmath: at the ends of the reduced range, at the long doubles nearest
// multiples of pi/2 (where the reduction cancels), over the range of the spectral integrands'
// arguments (0..8 pi) and beyond the reach of the fast reduction.
#include "numerics/roots/circle_point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaldervine {
namespace {

struct PointCase {
    long double w;  // radians, exactly as written (64-bit significands)
    long double cos;
    long double sin;
};

// cos w and sin w of each w (the long double nearest the value named above it), by mpmath at 300
// bits, rounded to 25 digits.
const PointCase kCases[] = {
    // 1e-5
    {0xa7c5ac471b478423p-80L, 0.9999999999500000000004167L, 0.00000999999999983333333328308L},
    // pi/4 (1 - 2^-40)
    {0xc90fdaa2209fb25ap-64L, 0.7071067811870526217176382L, 0.7071067811860424270840501L},
    // pi/4 (1 + 2^-40)
    {0xc90fdaa22231d20fp-64L, 0.7071067811860424271046463L, 0.7071067811870526216970421L},
    // pi/2
    {0xc90fdaa22168c235p-63L, -2.508278806334166011778664e-20L, 1.0L},
    // pi
    {0xc90fdaa22168c235p-62L, -1.0L, -5.016557612668332023557327e-20L},
    // 3 pi/2
    {0x96cbe3f9990e91a8p-61L, 1.836685814385754237541052e-19L, -1.0L},
    // 1
    {0x8000000000000000p-63L, 0.5403023058681397174009366L, 0.8414709848078965066525023L},
    // -2
    {-0x8000000000000000p-62L, -0.4161468365471423869975682L, -0.9092974268256816953960199L},
    // 8 pi (1 - 2^-30)
    {0xc90fda9efd2957acp-59L, 0.9999999999999997260634487L, -2.340668926870239308408221e-8L},
    // 8 pi
    {0xc90fdaa22168c235p-59L, 1.0L, 4.013246090134665618845862e-19L},
    // 17.3
    {0x8a66666666666666p-59L, 0.02123880817364530157854509L, -0.9997744310730111373111617L},
    // -11 pi/2 + 1e-3
    {-0x8a38da05bc99d045p-59L, -0.0009999998333333413031524458L, 0.9999995000000416666656413L},
    // 3199.9
    {0xc7fe666666666666p-52L, -0.1867789011438133146939996L, 0.9824019758161674286015985L},
    // 1e4
    {0x9c40000000000000p-50L, -0.9521553682590148512403868L, -0.30561438888825214136091L},
};

// A few units of 2^-64 absolutely: what the integrands' nodes need, and what the C library's pair
// gives.
constexpr long double kAbsoluteError = 4.0L * 0x1p-64L;

TEST(CirclePoint, AgreesWithMpmathOverTheIntegrandsRangeAndBeyond) {
    for (const PointCase& c : kCases) {
        const CirclePoint p = circlePoint(c.w);
        EXPECT_LE(std::fabs(p.cos - c.cos), kAbsoluteError) << static_cast<double>(c.w);
        EXPECT_LE(std::fabs(p.sin - c.sin), kAbsoluteError) << static_cast<double>(c.w);
    }
}

}  // namespace
}  // namespace kaldervine
