// The Jury test: verdicts and the console lines the user sees, and agreement with the
// moduli of the roots.
#include "dialogs/jury_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numerics/roots/polynomial_roots.h"
#include "support/model_fixtures.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::realVector;

const char* const kPassed = "    The polynomial has passed the preliminary tests\n\n";
const char* const kUnstable = "    THE POLYNOMIAL IS UNSTABLE\n\n";

// c(0..n) of (1 - 0.5 z)^n: binomial coefficients times powers of 2, exact in 64 bits.
RealVector powerOfLinearFactor(int n) {
    RealVector c{};
    c[0] = 1.0;
    for (int k = 1; k <= n; ++k) c[k] = c[k - 1] * -0.5 * (n + 1 - k) / k;
    return c;
}

TEST(JuryStable, VerdictsAndConsoleLines) {
    const struct {
        const char* name;
        std::int16_t p;
        RealVector a;
        bool stable;
        std::string lines;
    } cases[] = {
        {"stable AR(2)", 2, realVector({1, -1.5, 0.9}), true, ""},
        {"value 0 at 1", 2, realVector({1, -2.5, 1.5}), false,
         "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\nq(1) <= 0: stable is false\n"},
        {"value 0 at -1", 2, realVector({1, 1.5, 0.5}), false, " q(-1) <= 0: stable is false\n"},
        {"triple root 0.5", 3, realVector({1, -1.5, 0.75, -0.125}), true, kPassed},
        {"two roots of modulus 1.19", 3, realVector({1, 1.4, 1.2, -0.2}), false,
         std::string(kPassed) + kUnstable},
        {"order 0", 0, realVector({1}), false, "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"},
        {"negative alpha(0)", 2, realVector({-1, 0.5, -0.25}), false,
         "q(1) <= 0: stable is false\n q(-1) <= 0: stable is false\n"},
        // (1 + 1.5 z)(1 + 1.2 z)(1 - 0.2 z)(1 - 0.5 z): both reduced rows fail.
        {"order 4, two failing rows", 4, realVector({1, 2, 0.01, -0.99, 0.18}), false,
         std::string(kPassed) + kUnstable + kUnstable},
        // Powers of (1 - r z) with their coefficients rounded to 64 bits (Python's
        // comb(n, k) * (-r) ** k). The largest root moduli of these coefficients, by
        // mpmath.polyroots at 80 digits: 0.99820, 0.98152, 1.01540 and 0.99409; the rows that
        // fail, by the same reduction at 80 digits: none, none, two, none. Double precision
        // failed two, two, none and three rows.
        {"(1 - 0.99 z)^7 rounded", 7,
         realVector({1.0, -6.93, 20.5821, -33.960465, 33.62086035, -19.970791047899997,
                     6.590361045807, -0.9320653479069899}),
         true, kPassed},
        {"(1 - 0.9 z)^13 rounded", 13,
         realVector({1.0, -11.700000000000001, 63.18000000000001, -208.49400000000003,
                     469.11150000000004, -759.96063, 911.9527560000001, -820.7574804000002,
                     554.0112992700001, -277.00564963500005, 99.72203386860002, -24.477226495020005,
                     3.6715839742530014, -0.2541865828329001}),
         true, kPassed},
        {"(1 - 0.8 z)^18 rounded, unstable", 18,
         realVector({1.0, -14.4, 97.92000000000002, -417.7920000000001, 1253.3760000000002,
                     -2807.5622400000007, 4866.441216000002, -6673.976524800002, 7341.374177280004,
                     -6525.6659353600035, 4698.479473459202, -2733.6607845580816,
                     1275.7083661271047, -471.03078133923873, 134.5802232397825,
                     -28.710447624486935, 4.306567143673041, -0.40532396646334506,
                     0.018014398509482003}),
         false, std::string(kPassed) + kUnstable + kUnstable},
        {"(1 - 0.8 z)^19 rounded", 19,
         realVector({1.0,
                     -15.200000000000001,
                     109.44000000000003,
                     -496.1280000000001,
                     1587.6096000000002,
                     -3810.263040000001,
                     7112.491008000003,
                     -10567.129497600004,
                     12680.555397120006,
                     -12398.765277184006,
                     9919.012221747205,
                     -6492.444363325444,
                     3462.63699377357,
                     -1491.5974742409226,
                     511.4048483111735,
                     -136.37462621631295,
                     27.27492524326259,
                     -3.850577681401778,
                     0.34227357168015804,
                     -0.014411518807585602}),
         true, kPassed},
        // Exact in 64 bits: one root 0.5 of multiplicity 20 and 25.
        {"(1 - 0.5 z)^20", 20, powerOfLinearFactor(20), true, kPassed},
        {"(1 - 0.5 z)^25", 25, powerOfLinearFactor(25), true, kPassed},
    };
    for (const auto& c : cases) {
        Console console;
        testing::openTestConsole(console, {});
        EXPECT_EQ(juryStable(console, c.a, c.p), c.stable) << c.name;
        EXPECT_EQ(console.transcript, c.lines) << c.name;
    }
}

// Verdict against the largest root modulus, away from the unit circle.
TEST(JuryStable, AgreesWithRootModuli) {
    std::mt19937 generator(20240611);
    std::uniform_real_distribution<double> coefficient(-1.6, 1.6);
    int compared = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const auto p = static_cast<std::int16_t>(3 + trial % 6);
        RealVector a{};
        a[0] = 1.0;
        for (int i = 1; i <= p; ++i) a[i] = coefficient(generator) / i;
        ComplexVector roots{}, polar{};
        rootsFromCoefficients(p, a, roots, polar);
        double largest = 0.0;
        for (int i = 1; i <= p; ++i) largest = std::fmax(largest, polar[i].im);
        if (std::fabs(largest - 1.0) < 1e-6) continue;
        Console console;
        testing::openTestConsole(console, {});
        EXPECT_EQ(juryStable(console, a, p), largest < 1.0) << "trial " << trial;
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace kaldervine
