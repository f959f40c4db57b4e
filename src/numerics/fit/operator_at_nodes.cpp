// Horner's rule at a rule's nodes in double, and its compensated form (Graillat's compensated
// Horner scheme on error-free transformations of the complex steps) for the nodes where the
// plain one cancels.
//
// Hand-written: the extended-precision compensated rule of numerics/roots/operator_gain.h takes
// one node at a time on the x87, which made the sharpest fits three times slower; these lanes
// take four nodes at once and round the same on every machine.
#include "numerics/fit/operator_at_nodes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/fit/node_lanes.h"

namespace kaldervine {
namespace {

// Above this fraction of |c(0)| + ... + |c(n)|, |c(e^iw)| by Horner's rule in double is within
// 1e-10 relative: each of its n <= 8 complex steps errs by at most 4 u of the partial sum's size
// (u = 2^-53), 3.6e-15 of the coefficients' sum in all. Around a sharp fit, whose every pole and
// zero lies within 1e-3 of the circle, the plain values at the nodes of the process's peaks were
// wrong by 1e-4 relative (its Q by 1e-5), and the polish's rules never came to agree.
constexpr double kDoubleCancellation = 3.6e-5;

// The blocks the compensated rule takes at once.
constexpr std::size_t kBlock = 64;

// Veltkamp's splitter for double: a = high + low, each of 26 significant bits, so that the
// products of halves are exact (Dekker's product), for lanes that have no fused multiply-add.
constexpr double kSplitter = 134217729.0;  // 2^27 + 1

struct Halves {
    double high = 0.0;
    double low = 0.0;
};

[[gnu::always_inline]] inline Halves split(double a) {
    const double scaled = kSplitter * a;
    const double high = scaled - (scaled - a);
    return {high, a - high};
}

// a b = product + the returned error, exactly, for a and b split into halves.
[[gnu::always_inline]] inline double productError(double product, Halves a, Halves b) {
    return ((a.high * b.high - product) + a.high * b.low + a.low * b.high) + a.low * b.low;
}

// a + b = sum + the returned error, exactly (Knuth's TwoSum).
[[gnu::always_inline]] inline double sumError(double sum, double a, double b) {
    const double bPart = sum - a;
    return (a - (sum - bPart)) + (b - bPart);
}

}  // namespace

NODE_LANES void operatorAtNodes(const WhittleNodes& nodes, const RealVector& c, int n,
                                std::size_t first, std::size_t size, double* re, double* im) {
    for (std::size_t b = 0; b < size; ++b) {
        re[b] = c[n];
        im[b] = 0.0;
    }
    for (int k = n - 1; k >= 0; --k) {
        for (std::size_t b = 0; b < size; ++b) {
            const std::size_t j = first + b;
            const double nextRe = re[b] * nodes.cosine[j] - im[b] * nodes.sine[j] + c[k];
            im[b] = re[b] * nodes.sine[j] + im[b] * nodes.cosine[j];
            re[b] = nextRe;
        }
    }
}

namespace {

// A block's sums, node by node side by side: s, and the error polynomial e of its steps.
struct CompensatedSums {
    std::array<double, kBlock> re{};
    std::array<double, kBlock> im{};
    std::array<double, kBlock> errorRe{};
    std::array<double, kBlock> errorIm{};
};

// The error of the product a b = product exactly. Dekker's product from the halves, or where
// the lanes have a fused multiply-add a b - product in one rounding: the error is a double, so
// both give it exactly, and the compensated values are the same to the bit either way.
template <bool kFused>
[[gnu::always_inline]] inline double exactError(double product, double a, double b, Halves as,
                                                Halves bs) {
    if constexpr (kFused) {
        return __builtin_fma(a, b, -product);
    } else {
        return productError(product, as, bs);
    }
}

// One compensated step at node b of the block, x + iy = e^iw with its halves (unused where
// fused): s <- s x + c(k) by the plain rule, and the step's rounding errors (of its four
// products and three sums) added to the error polynomial, which takes the plain step too.
template <bool kFused>
[[gnu::always_inline]] inline void compensatedStep(double x, double y, Halves xs, Halves ys,
                                                   double ck, CompensatedSums& s, std::size_t b) {
    const double sRe = s.re[b];
    const double sIm = s.im[b];
    const Halves a = kFused ? Halves{} : split(sRe);
    const Halves d = kFused ? Halves{} : split(sIm);
    const double reX = sRe * x;
    const double imY = sIm * y;
    const double reY = sRe * y;
    const double imX = sIm * x;
    const double productRe = reX - imY;
    const double nextIm = reY + imX;
    const double nextRe = productRe + ck;
    const double errorsRe =
        (exactError<kFused>(reX, sRe, x, a, xs) - exactError<kFused>(imY, sIm, y, d, ys)) +
        (sumError(productRe, reX, -imY) + sumError(nextRe, productRe, ck));
    const double errorsIm =
        (exactError<kFused>(reY, sRe, y, a, ys) + exactError<kFused>(imX, sIm, x, d, xs)) +
        sumError(nextIm, reY, imX);
    const double errorRe = s.errorRe[b] * x - s.errorIm[b] * y + errorsRe;
    s.errorIm[b] = s.errorRe[b] * y + s.errorIm[b] * x + errorsIm;
    s.errorRe[b] = errorRe;
    s.re[b] = nextRe;
    s.im[b] = nextIm;
}

// The compensated rule on one block (size <= kBlock): the errors carried by their own plain
// Horner's rule and added at the end, so that the value is as accurate as twice the working
// precision: relative error about u + (4 n u)^2 (|c(0)| + ... + |c(n)|) / |c(x)|, 1e-13 where
// that ratio is 1e16.
template <bool kFused>
[[gnu::always_inline]] inline void compensatedBlockOf(const WhittleNodes& nodes,
                                                      const RealVector& c, int n, std::size_t first,
                                                      std::size_t size, double* re, double* im) {
    std::array<double, kBlock> cosHigh{}, cosLow{}, sinHigh{}, sinLow{};
    CompensatedSums sums;
    for (std::size_t b = 0; b < size; ++b) {
        if constexpr (!kFused) {
            const Halves x = split(nodes.cosine[first + b]);
            const Halves y = split(nodes.sine[first + b]);
            cosHigh[b] = x.high;
            cosLow[b] = x.low;
            sinHigh[b] = y.high;
            sinLow[b] = y.low;
        }
        sums.re[b] = c[n];
    }
    for (int k = n - 1; k >= 0; --k) {
        for (std::size_t b = 0; b < size; ++b)
            compensatedStep<kFused>(nodes.cosine[first + b], nodes.sine[first + b],
                                    {cosHigh[b], cosLow[b]}, {sinHigh[b], sinLow[b]}, c[k], sums,
                                    b);
    }
    for (std::size_t b = 0; b < size; ++b) {
        re[b] = sums.re[b] + sums.errorRe[b];
        im[b] = sums.im[b] + sums.errorIm[b];
    }
}

NODE_LANES void compensatedBlockByHalves(const WhittleNodes& nodes, const RealVector& c, int n,
                                         std::size_t first, std::size_t size, double* re,
                                         double* im) {
    compensatedBlockOf<false>(nodes, c, n, first, size, re, im);
}

#if KALDERVINE_FUSED_LANES
__attribute__((target("avx2,fma"))) void compensatedBlockFused(const WhittleNodes& nodes,
                                                               const RealVector& c, int n,
                                                               std::size_t first, std::size_t size,
                                                               double* re, double* im) {
    compensatedBlockOf<true>(nodes, c, n, first, size, re, im);
}
#endif

// The fused block where the processor has AVX2 and FMA: the sharpest fits spend a fifth of their
// time in this rule, and Dekker's product is most of its work.
void compensatedBlock(const WhittleNodes& nodes, const RealVector& c, int n, std::size_t first,
                      std::size_t size, double* re, double* im) {
#if KALDERVINE_FUSED_LANES
    static const bool fused = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (fused) {
        compensatedBlockFused(nodes, c, n, first, size, re, im);
        return;
    }
#endif
    compensatedBlockByHalves(nodes, c, n, first, size, re, im);
}

// A block rule over the range, kBlock nodes at a time.
template <typename Block>
void byBlocks(const WhittleNodes& nodes, const RealVector& c, int n, std::size_t first,
              std::size_t size, double* re, double* im, Block block) {
    for (std::size_t start = 0; start < size; start += kBlock) {
        const std::size_t part = std::min(kBlock, size - start);
        block(nodes, c, n, first + start, part, re + start, im + start);
    }
}

}  // namespace

void compensatedOperatorAtNodes(const WhittleNodes& nodes, const RealVector& c, int n,
                                std::size_t first, std::size_t size, double* re, double* im) {
    byBlocks(nodes, c, n, first, size, re, im, compensatedBlock);
}

void compensatedOperatorAtNodesByHalves(const WhittleNodes& nodes, const RealVector& c, int n,
                                        std::size_t first, std::size_t size, double* re,
                                        double* im) {
    byBlocks(nodes, c, n, first, size, re, im, compensatedBlockByHalves);
}

void settledOperatorAtNodes(const WhittleNodes& nodes, const RealVector& c, int n,
                            std::size_t first, std::size_t size, double* re, double* im) {
    operatorAtNodes(nodes, c, n, first, size, re, im);
    if (!nodes.compensated) return;
    double sum = 0.0;
    for (int k = 0; k <= n; ++k) sum += std::fabs(c[k]);
    const double level = kDoubleCancellation * sum;
    const double levelSquared = level * level;
    for (std::size_t start = 0; start < size; start += kBlock) {
        const std::size_t part = std::min(kBlock, size - start);
        bool cancels = false;
        for (std::size_t b = start; b < start + part; ++b)
            cancels = cancels || re[b] * re[b] + im[b] * im[b] < levelSquared;
        if (cancels) compensatedBlock(nodes, c, n, first + start, part, re + start, im + start);
    }
}

}  // namespace kaldervine
