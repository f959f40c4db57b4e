// Scaled partial pivoting on small systems, and singular systems reported as failures.
#include "numerics/linear_solver.h"

#include <gtest/gtest.h>

#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

// Absolute, which is enough because the solutions are at most 3: near there doubles lie about
// 4.4e-16 apart, so this leaves room for some twenty roundings.
constexpr double kTight = 1e-14;

// A block of n equations whose rows, columns and right side all begin at index start; entries of a
// outside it stay zero.
struct System {
    std::int16_t start;
    std::int16_t n;
    Matrix a{};
    RealVector b{};
};

// n comes from the length of rhs alone, so rows must hold n lists of n values. With start 1 and
// three rows, the block fills a[1..3][1..3].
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
        // A copy, because the solver overwrites the matrix with its elimination; the untouched
        // case then serves as the reference for b.
        System s = c.system;
        RealVector x{};
        ASSERT_TRUE(solveLinearSystem(s.start, s.n, s.a, x, s.b)) << c.name;
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_NEAR(x[s.start + i], c.x[i], kTight) << c.name << " x" << i;
        }
        // b keeps its order even where rows are exchanged, so the same right side can be used
        // after a solve.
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
    EXPECT_EQ(s.a[1][0], 3.0);
}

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
    // A consistent system fails too: in {1, 2}, {2, 4} with right side 1, 2 the second pivot is 4
    // - 2 * 2 = 0, although solutions exist.
    for (const auto& c : cases) {
        System s = c.system;
        RealVector x{};
        EXPECT_FALSE(solveLinearSystem(s.start, s.n, s.a, x, s.b)) << c.name;
    }
}

}  // namespace
}  // namespace kaldervine
