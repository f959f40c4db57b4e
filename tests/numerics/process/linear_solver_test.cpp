// Scaled partial pivoting on small systems, singular systems reported as failures, the
// extended-precision factors and the norms of a matrix and of its inverse.
#include "numerics/process/linear_solver.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

// An absolute bound: the expected values are at most 3 in modulus, so it leaves room for a few
// 64-bit rounding errors and no more.
constexpr double kTight = 1e-14;

// Rows, columns and right-hand side occupy indices start to start + n - 1; the rest of the matrix
// stays zero.
struct System {
    std::int16_t start;
    std::int16_t n;
    Matrix a{};
    RealVector b{};
};

// The order n comes from the right-hand side alone, so the rows must form a square of that size.
// With start 1 the first row of three goes to a[1][1] to a[1][3].
System makeSystem(std::int16_t start, std::initializer_list<std::initializer_list<double>> rows,
                  std::initializer_list<double> rhs) {
    System s{start, static_cast<std::int16_t>(rhs.size())};
    int i = start;
    for (const auto& row : rows) {
        int j = start;
        for (double v : row) s.a[i][j++] = v;
        ++i;
    }
    s.b = testing::realVector(rhs, start);
    return s;
}

// The permuted case has zeros at a[0][0] and a[1][0], so only row 2 can give the first pivot; then
// x = (8/4, 4/2, 3/1).
TEST(SolveLinearSystem, KnownSolutions) {
    const struct {
        const char* name;
        System system;
        std::vector<double> x;
    } cases[] = {
        // Scale factors 2 and 3, scaled candidates 1/2 and 3/3: rows 0 and 1 exchanged.
        {"exchange", makeSystem(0, {{1, 2}, {3, 1}}, {5, 5}), {1, 2}},
        // Scaled candidates 1/1 and 2/2 tie: no exchange.
        {"tie", makeSystem(0, {{1, 1}, {2, 1}}, {3, 4}), {1, 2}},
        {"from 1", makeSystem(1, {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}, {4, 10, 14}), {1, 2, 3}},
        {"permuted", makeSystem(0, {{0, 0, 1}, {0, 2, 0}, {4, 0, 0}}, {3, 4, 8}), {2, 2, 3}},
    };
    for (const auto& c : cases) {
        // The solver reduces the matrix in place, so it works on a copy and the case keeps the
        // original.
        System s = c.system;
        RealVector x{};
        ASSERT_TRUE(solveLinearSystem(s.start, s.n, s.a, x, s.b)) << c.name;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_NEAR(x[s.start + i], c.x[i], kTight) << c.name << " x" << i;
        }
        // Unlike the matrix, the right-hand side must come back unchanged, entries outside the
        // system included.
        EXPECT_EQ(s.b, c.system.b) << c.name;
    }
}

TEST(SolveLinearSystem, ExchangeLeavesMultiplierInPlace) {
    System s = makeSystem(0, {{1, 2}, {3, 1}}, {5, 5});
    RealVector x{};
    ASSERT_TRUE(solveLinearSystem(0, 2, s.a, x, s.b));
    // Row 1 became the pivot row; row 0 holds its multiplier 1/3 and the reduced 2 - 1/3.
    EXPECT_DOUBLE_EQ(s.a[0][0], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(s.a[0][1], 2.0 - 1.0 / 3.0);
    // Rows are not moved in storage: the pivot row stays in row 1 with its 3 as given, and only
    // the order of use changes.
    EXPECT_EQ(s.a[1][0], 3.0);
}

// The entries are small integers, so elimination reaches a pivot of exactly zero, as in 4 - 2 * 2
// for the zero last pivot. That system has solutions, since its second equation is twice the
// first, and must still fail.
TEST(SolveLinearSystem, SingularSystemsFail) {
    const struct {
        const char* name;
        System system;
    } cases[] = {
        {"row of zeros", makeSystem(0, {{1, 2}, {0, 0}}, {1, 1})},
        {"zero pivot", makeSystem(0, {{0, 1}, {0, 2}}, {1, 1})},
        {"zero last pivot", makeSystem(0, {{1, 2}, {2, 4}}, {1, 2})},
        {"dependent rows", makeSystem(1, {{1, 1, 1}, {1, 2, 3}, {2, 3, 4}}, {1, 2, 3})},
    };
    for (const auto& c : cases) {
        System s = c.system;
        RealVector x{};
        EXPECT_FALSE(solveLinearSystem(s.start, s.n, s.a, x, s.b)) << c.name;
    }
}

ExtendedMatrix extendedMatrix(std::int16_t start,
                              std::initializer_list<std::initializer_list<long double>> rows) {
    ExtendedMatrix a{};
    int i = start;
    for (const auto& row : rows) {
        int j = start;
        for (long double v : row) a[i][j++] = v;
        ++i;
    }
    return a;
}

// The extended factors pivot as the 64-bit solver does, and one factorisation serves every
// right-hand side.
TEST(FactorLinearSystem, PivotsAsTheSolverAndServesManyRightHandSides) {
    const struct {
        const char* name;
        ExtendedMatrix a;
        // Rows expected to serve as first and second pivot, the contents of ord.
        std::int16_t first, second;
    } cases[] = {
        {"exchange", extendedMatrix(0, {{1, 2}, {3, 1}}), 1, 0},
        {"tie", extendedMatrix(0, {{1, 1}, {2, 1}}), 0, 1},
    };
    for (const auto& c : cases) {
        ExtendedFactors factors;
        ASSERT_TRUE(factorLinearSystem(0, 2, c.a, factors)) << c.name;
        EXPECT_EQ(factors.ord[0], c.first) << c.name;
        EXPECT_EQ(factors.ord[1], c.second) << c.name;
        for (const ExtendedVector& x : {ExtendedVector{1, 2}, ExtendedVector{-3, 0.5L}}) {
            ExtendedVector b{};
            // The right-hand side is formed from the untouched c.a with a chosen x, so the solve
            // has to return that x.
            for (int i = 0; i < 2; ++i) b[i] = c.a[i][0] * x[0] + c.a[i][1] * x[1];
            ExtendedVector solved{};
            ASSERT_TRUE(solveFactored(factors, b, solved)) << c.name;
            EXPECT_NEAR(static_cast<double>(solved[0]), static_cast<double>(x[0]), kTight);
            EXPECT_NEAR(static_cast<double>(solved[1]), static_cast<double>(x[1]), kTight);
        }
    }
    ExtendedFactors factors;
    // Elimination leaves 4 - 2 * 2 = 0 as the second pivot, so the factorisation itself reports
    // the failure.
    EXPECT_FALSE(factorLinearSystem(1, 2, extendedMatrix(1, {{1, 2}, {2, 4}}), factors));
}

TEST(InvertFactored, InverseInTheRowsAndColumnsOfTheSystem) {
    ExtendedFactors factors;
    ASSERT_TRUE(factorLinearSystem(1, 2, extendedMatrix(1, {{2, 1}, {1, 1}}), factors));
    ExtendedMatrix inverse{};
    ASSERT_TRUE(invertFactored(factors, inverse));
    // The determinant is 2 * 1 - 1 * 1 = 1, which makes the inverse whole numbers.
    const double expected[2][2] = {{1, -1}, {-1, 2}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_NEAR(static_cast<double>(inverse[i + 1][j + 1]), expected[i][j], kTight);
        }
    }
    // Row and column 0 lie outside a system that starts at 1 and keep their zeros.
    EXPECT_EQ(inverse[0][0], 0.0L);
}

// ((1, c), (c, 1)) has the inverse ((1, -c), (-c, 1)) / (1 - c^2): norms 1 + c and 1 / (1 - c).
TEST(OneNorm, ConditionOfASymmetricPair) {
    const struct {
        // For either sign of c the norm is (1 + |c|) / (1 - c^2) = 1 / (1 - |c|): at -0.5, 1.5 /
        // 0.75 = 2.
        double c, inverseNorm;
    } cases[] = {{0.5, 2.0}, {-0.5, 2.0}, {1 - 1.0 / 1024, 1024.0}, {1 - 0x1p-40, 0x1p40}};
    for (const auto& c : cases) {
        Matrix a{};
        a[1][1] = a[2][2] = 1.0;
        a[1][2] = a[2][1] = c.c;
        EXPECT_DOUBLE_EQ(oneNorm(1, 2, a), 1 + std::fabs(c.c)) << c.c;
        // The bound is relative because the expected norms run from 2 to 2^40.
        EXPECT_NEAR(inverseOneNorm(1, 2, a), c.inverseNorm, 1e-6 * c.inverseNorm) << c.c;
    }
    Matrix singular{};
    singular[0][0] = singular[0][1] = singular[1][0] = singular[1][1] = 1.0;
    // A singular matrix gives an infinite norm, the limit of 1 / (1 - c) as c rises to 1.
    EXPECT_TRUE(std::isinf(inverseOneNorm(0, 2, singular)));
}

}  // namespace
}  // namespace kaldervine
