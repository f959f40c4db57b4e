// The lattice of an AR operator held by its partial autocorrelations: the variance of a moving
// average of its process, with both gradients, and its autocovariances, against 80-digit values
// where the quadratic form of the autocovariances cancels in thirteen digits (a fit asks 1e-10).
#include "numerics/fit/autoregressive_lattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kaldervine {
namespace {

struct LatticeCase {
    const char* name;
    std::vector<double> kappa;  // kappa(1..q)
    std::vector<double> alpha;  // alpha(0..p)
    long double variance;
    std::vector<double> alphaGradient;  // dV/dalpha(1..p)
    std::vector<double> kappaGradient;  // dV/dkappa(1..q)
    std::vector<long double> gamma;     // gamma(0..p)
};

// From tools/autoregressive_lattice_reference.py: mpmath at 80 digits, the Yule-Walker equations
// solved as a dense system, V as the quadratic form and its derivatives numerically.
const LatticeCase kCases[] = {
    {"an ARMA(1, 1)",
     {0.6},
     {1.0, 0.25},
     1.1914062499999999677L,
     {-1.0937499999999999},
     {1.4526367187499998},
     {1.5624999999999999349L, -0.93749999999999992627L}},
    {"AR order 3, MA order 2",
     {0.5, -0.3, 0.8},
     {1.0, -0.4, 0.3},
     8.3638583638583655293L,
     {-8.5470085470085488, 7.9365079365079379},
     {17.094017094017098, -7.3461337197600945, 37.172703839370523},
     {4.0700040700040707776L, -2.0350020350020353888L, 1.9332519332519335855L}},
    {"zeros within 1e-7 of the circle, nearly cancelled",
     {0.2, 0.4, -0.9999999},
     {1.0, -0.11899996000000002, 0.11800002799999998, -0.9989999},
     43.857145022558578001L,
     {13095.238756892899, -29761.906265665554, 13095.238756892788},
     {-59925.594099250796, 34314.626869847658, -428581429.02309855},
     {6200397.1386802974569L, -1240079.4277360595602L, -2132936.6157060224188L,
      6093253.7761238769119L}},
    {"MA order 5 over AR order 2, the lattice's last operator taken beyond its order",
     {0.7, -0.4},
     {1.0, -0.3, 0.5, 0.2, -0.6, 0.35},
     3.3370578748832863982L,
     {-3.2079572362278241, 3.0232586367880483, -1.2454715219421099, 0.2384014939309056,
      0.10168276377217561},
     {4.2039980879149037, 0.74996678582544082},
     {2.3342670401493928554L, -1.6339869281045748951L, 1.619981325863678581L, -1.33398692810457493L,
      1.2082670401493928827L, -1.0410669281045749614L}},
    {"order (8, 8) as a contaminated fit ends",
     {0.3, -0.5, 0.2, 0.7, -0.1, 0.4, 0.9999995, -0.9999998},
     {1.0, -0.5199994900001, -1.082099858000008, 1.394959458530055, 1.6857195589941143e-07,
      -1.3949594003780352, 1.0820998335800052, 0.51999976599996, -0.9999997899999999},
     1.0421085471960023316L,
     {754349.06780256264, -462406.61423846498, 500289.44534024569, 182168.54748698121,
      -297938.55096539075, 589837.31202499781, -967280.51461911126, 680055.52961659641},
     {-1179364.6796865721, 1501900.6336261521, -812542.54796410236, -1095956.5397298957,
      559040.88154156904, -609077.35731058696, 258217.14856356161, -210542.76491968691},
     {8996666363220.087779L, -2698999908966.0262338L, 4903183167954.9478096L,
      -3313022388255.7973201L, -1116283870682.4402346L, -1397333655119.6409212L,
      -4506637030440.7983151L, 84732369835.534592859L, -2410467793663.3975981L}},
};

AutoregressiveLattice latticeOf(const LatticeCase& c) {
    AutoregressiveLattice lattice;
    buildAutoregressiveLattice(static_cast<std::int16_t>(c.kappa.size()), c.kappa.data(), lattice);
    return lattice;
}

TEST(AutoregressiveLattice, MovingAverageVarianceAndGradientsMatchHighPrecision) {
    for (const LatticeCase& c : kCases) {
        const auto q = static_cast<std::int16_t>(c.kappa.size());
        const auto p = static_cast<std::int16_t>(c.alpha.size() - 1);
        const AutoregressiveLattice lattice = latticeOf(c);
        RealVector alpha{};
        std::copy(c.alpha.begin(), c.alpha.end(), alpha.begin());
        RealVector alphaGradient{};
        RealVector kappaGradient{};
        const long double v =
            latticeMovingAverageVariance(lattice, alpha, p, &alphaGradient, &kappaGradient);
        EXPECT_NEAR(static_cast<double>(v / c.variance - 1.0L), 0.0, 1e-12) << c.name;
        const auto largest = [](const std::vector<double>& g) {
            double m = 0.0;
            for (const double x : g) m = std::max(m, std::fabs(x));
            return m;
        };
        for (int l = 1; l <= p; ++l)
            EXPECT_NEAR(alphaGradient[l], c.alphaGradient[static_cast<std::size_t>(l - 1)],
                        1e-11 * largest(c.alphaGradient))
                << c.name << " alpha(" << l << ")";
        for (int i = 1; i <= q; ++i)
            EXPECT_NEAR(kappaGradient[i], c.kappaGradient[static_cast<std::size_t>(i - 1)],
                        1e-11 * largest(c.kappaGradient))
                << c.name << " kappa(" << i << ")";
    }
}

TEST(AutoregressiveLattice, AutocovariancesMatchHighPrecision) {
    for (const LatticeCase& c : kCases) {
        const auto lags = static_cast<std::int16_t>(c.gamma.size() - 1);
        ExtendedLags gamma{};
        latticeAutocovariances(latticeOf(c), lags, gamma);
        for (int k = 0; k <= lags; ++k)
            EXPECT_NEAR(static_cast<double>(gamma[static_cast<std::size_t>(k)] / c.gamma[0]),
                        static_cast<double>(c.gamma[static_cast<std::size_t>(k)] / c.gamma[0]),
                        1e-15)
                << c.name << " gamma(" << k << ")";
    }
}

}  // namespace
}  // namespace kaldervine
