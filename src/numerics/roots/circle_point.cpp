// Why not std::cos and std::sin: the C library's extended-precision pair reduces every argument
// beyond pi/4 by the Payne-Hanek method, some 120 ns of the 240 ns that the pair costs, and the
// rules of the likelihood fit evaluate a pair or two at each of thousands of nodes per rule
// (a quarter of a sharp fit's time). The integrands' arguments are a few multiples of pi at most,
// for which Cody and Waite's reduction by a two-part pi/2 is as exact, and the reduced argument's
// Taylor series leave a third of the pair's cost.
#include "numerics/roots/circle_point.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kaldervine {
namespace {

// pi/2 = kHalfPiHigh + kHalfPiLow + 1.2e-36: the high part is the double nearest pi/2 (53 bits),
// so k kHalfPiHigh is exact for |k| < 2^11; the low part is the next 64 bits (mpmath at 300
// bits).
constexpr long double kHalfPiHigh = 0x1.921fb54442d18p+0L;
constexpr long double kHalfPiLow = 6.12323399573676588600739634966e-17L;
constexpr long double kTwoOverPi = 0.63661977236758134307553505349L;
// Beyond this (2^11 pi/2 less a margin) the library's own reduction.
constexpr long double kReach = 3200.0L;
// Adding 1.5 2^63 to an extended value of magnitude below 2^62 rounds it to the nearest integer
// k (the program keeps the default rounding; a tie either way leaves |r| <= pi/4), and the sum's
// 64-bit significand is then 1.5 2^63 + k, whose two lowest bits are k's quadrant. std::nearbyint
// and the conversion to an integer each change the x87 control word, which costs more than the rest
// of circlePoint.
constexpr long double kRoundingShift = 0x1.8p63L;

// The reduction and the series are for the x87's 64-bit significand; other machines' long double
// takes the library's pair.
constexpr bool kExtendedX87 =
    std::numeric_limits<long double>::digits == 64 && std::endian::native == std::endian::little;

unsigned quadrantOf(long double shifted) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<unsigned>(significand & 3U);
}

// The Taylor coefficients of cos r, (-1)^m / (2m)!, and of sin r / r, (-1)^m / (2m + 1)!, for
// m = 0..10 (mpmath, 25 digits). On |r| <= pi/4, and a little beyond from the rounding of k, the
// first terms left off, r^22/22! and r^23/23!, are below 5e-24.
constexpr std::array<long double, 11> kCosineSeries = {
    1.0L,
    -0.5L,
    0.04166666666666666666666667L,
    -0.001388888888888888888888889L,
    0.00002480158730158730158730159L,
    -0.0000002755731922398589065255732L,
    2.087675698786809897921009e-9L,
    -1.14707455977297247138517e-11L,
    4.779477332387385297438207e-14L,
    -1.561920696858622646221636e-16L,
    4.110317623312164858477991e-19L,
};
constexpr std::array<long double, 11> kSineSeries = {
    1.0L,
    -0.1666666666666666666666667L,
    0.008333333333333333333333333L,
    -0.0001984126984126984126984127L,
    0.000002755731922398589065255732L,
    -2.505210838544171877505211e-8L,
    1.605904383682161459939238e-10L,
    -7.647163731819816475901132e-13L,
    2.811457254345520763198946e-15L,
    -8.220635246624329716955981e-18L,
    1.957294106339126123084757e-20L,
};

CirclePoint reducedPoint(long double r) {
    const long double r2 = r * r;
    long double c = kCosineSeries.back();
    long double s = kSineSeries.back();
    for (std::size_t m = kCosineSeries.size() - 1; m-- > 0;) {
        c = c * r2 + kCosineSeries[m];
        s = s * r2 + kSineSeries[m];
    }
    return {c, s * r};
}

}  // namespace

CirclePoint circlePoint(long double w) {
    if (!kExtendedX87 || !(std::fabs(w) <= kReach)) return {std::cos(w), std::sin(w)};
    const long double shifted = w * kTwoOverPi + kRoundingShift;
    const long double k = shifted - kRoundingShift;
    // w - k kHalfPiHigh is exact (Sterbenz's lemma: the two lie within a factor of two).
    const long double r = (w - k * kHalfPiHigh) - k * kHalfPiLow;
    const CirclePoint p = reducedPoint(r);
    switch (quadrantOf(shifted)) {
        case 0:
            return p;
        case 1:
            return {-p.sin, p.cos};
        case 2:
            return {-p.cos, -p.sin};
        default:
            return {p.sin, -p.cos};
    }
}

}  // namespace kaldervine
