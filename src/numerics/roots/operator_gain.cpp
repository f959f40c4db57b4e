// The squared gain of a lag operator on the unit circle, by Horner's rule at e^(iw), compensated
// where the plain rule cancels.
#include "numerics/roots/operator_gain.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/roots/unit_circle.h"

namespace kaldervine {

long double squaredGain(const RealVector& c, std::int16_t n, long double w) {
    return squaredGainAt(c, n, std::cos(w), std::sin(w));
}

namespace {

// Below this fraction of |c(0)| + ... + |c(n)| the plain Horner value of |c(e^iw)| is
// recomputed with compensation. Each of the n steps of Horner's rule in complex extended
// arithmetic (a complex product by e^iw, then a real sum) errs by at most 4 u of the
// partial sum's size (u = 2^-64), so the value errs by at most 4 n u (|c(0)| + ... + |c(n)|):
// 5.4e-18 of that sum at order 25. Above the fraction the squared gain is thus within
// 2 x 5.4e-18 / 1e-6 = 1.1e-11 relative, below the 1e-10 that the integrals of the spectrum
// are held to; only gains near a cluster of roots such as (1 - 0.5 z)^25 (3e-8 of the sum of
// 25251 at w = 0) pay for the compensated scheme.
constexpr long double kCancellation = 1e-6L;

struct Wide {
    long double re = 0.0L;
    long double im = 0.0L;
};

// Error-free transformations (Knuth's TwoSum; Dekker's product on Veltkamp's halves, not a fused
// multiply-add: the x87 has none, and the library's fmal emulates it at the cost of some hundred
// operations, four changes of the rounding mode among them): a + b = sum + error and
// a * b = product + error exactly, barring overflow and underflow.
long double twoSum(long double a, long double b, long double& error) {
    const long double sum = a + b;
    const long double bPart = sum - a;
    error = (a - (sum - bPart)) + (b - bPart);
    return sum;
}

// a = high + low, each of 32 significant bits (2^32 + 1 splits the 64 of extended precision).
constexpr long double kSplitter = 4294967297.0L;

void split(long double a, long double& high, long double& low) {
    const long double scaled = kSplitter * a;
    high = scaled - (scaled - a);
    low = a - high;
}

long double twoProduct(long double a, long double b, long double& error) {
    const long double product = a * b;
    long double aHigh = 0.0L, aLow = 0.0L, bHigh = 0.0L, bLow = 0.0L;
    split(a, aHigh, aLow);
    split(b, bHigh, bLow);
    error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
    return product;
}

// Horner's rule at x = cosW + i sinW that also carries, by the plain rule, the polynomial of
// the rounding errors of its steps, and adds it at the end (the compensated Horner scheme of
// Graillat and Menissier-Morain): as accurate as twice the working precision, then rounded,
// so the relative error is about u + (4 n u)^2 (|c(0)| + ... + |c(n)|) / |c(x)|.
Wide compensatedHorner(const RealVector& c, std::int16_t n, long double cosW, long double sinW) {
    Wide s{c[n], 0.0L};
    Wide error{};
    for (int k = n - 1; k >= 0; --k) {
        long double e1 = 0.0L, e2 = 0.0L, e3 = 0.0L, e4 = 0.0L, e5 = 0.0L, e6 = 0.0L, e7 = 0.0L;
        const long double reRe = twoProduct(s.re, cosW, e1);
        const long double imIm = twoProduct(s.im, sinW, e2);
        const long double reIm = twoProduct(s.re, sinW, e3);
        const long double imRe = twoProduct(s.im, cosW, e4);
        const long double productRe = twoSum(reRe, -imIm, e5);
        s.im = twoSum(reIm, imRe, e6);
        s.re = twoSum(productRe, static_cast<long double>(c[k]), e7);
        const long double nextRe = error.re * cosW - error.im * sinW + ((e1 - e2) + (e5 + e7));
        error.im = error.re * sinW + error.im * cosW + ((e3 + e4) + e6);
        error.re = nextRe;
    }
    return {s.re + error.re, s.im + error.im};
}

long double absoluteSum(const RealVector& c, std::int16_t n) {
    long double size = 0.0L;
    for (int j = 0; j <= n; ++j) size += std::fabs(static_cast<long double>(c[j]));
    return size;
}

// The plain squared gain, and whether it cancels below kCancellation of the coefficients' sum.
bool plainGainCancels(const RealVector& c, std::int16_t n, long double cosW, long double sinW,
                      long double& squared) {
    const OperatorValue<long double> value = operatorAt(c, n, cosW, sinW);
    squared = value.re * value.re + value.im * value.im;
    const long double level = kCancellation * absoluteSum(c, n);
    return squared < level * level;
}

}  // namespace

long double squaredGainAt(const RealVector& c, std::int16_t n, long double cosW, long double sinW) {
    long double squared = 0.0L;
    if (!plainGainCancels(c, n, cosW, sinW, squared)) return squared;
    const Wide compensated = compensatedHorner(c, n, cosW, sinW);
    return compensated.re * compensated.re + compensated.im * compensated.im;
}

bool gainCompensatedAt(const RealVector& c, std::int16_t n, long double cosW, long double sinW) {
    long double squared = 0.0L;
    return plainGainCancels(c, n, cosW, sinW, squared);
}

long double squaredGainRatio(const RealVector& num, std::int16_t p, const RealVector& den,
                             std::int16_t q, long double cosW, long double sinW) {
    return squaredGainAt(num, p, cosW, sinW) / squaredGainAt(den, q, cosW, sinW);
}

bool gainClearOfZero(const RealVector& c, std::int16_t n, const ComplexVector& roots) {
    constexpr int kGridIntervals = 2048;  // finer than every grid a figure uses
    const long double level =
        kGainRoundingMargin * std::numeric_limits<double>::epsilon() * absoluteSum(c, n);
    const auto clear = [&](long double w) { return std::sqrt(squaredGain(c, n, w)) > level; };
    for (int k = 0; k <= kGridIntervals; ++k) {
        if (!clear(k * std::numbers::pi_v<long double> / kGridIntervals)) return false;
    }
    for (int i = 1; i <= n; ++i) {
        if (!clear(std::atan2(static_cast<long double>(roots[i].im), roots[i].re))) return false;
    }
    return true;
}

}  // namespace kaldervine
