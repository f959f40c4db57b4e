// The Jury test: verdicts and the console lines the user sees, and agreement with the
// moduli of the roots.
#include "model/stability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/polynomial_roots.h"
#include "support/model_fixtures.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::realVector;

// Checks juryStable first on chosen polynomials, comparing both the verdict and the exact console
// text, then on random ones, where the verdict must match the moduli that rootsFromCoefficients
// finds. Stable means that the largest modulus is below 1.
const char* const kPassed = "    The polynomial has passed the preliminary tests\n\n";
const char* const kUnstable = "    THE POLYNOMIAL IS UNSTABLE\n\n";

TEST(JuryStable, VerdictsAndConsoleLines) {
    const struct {
        const char* name;
        std::int16_t p;
        RealVector a;
        bool stable;
        // The preliminary checks do not stop at the first failure: 1, -2.5, 1.5 has 1 <= 1.5 and
        // the sum 0, so two lines appear. Equality fails as well, as order 0 shows with 1 <= 1.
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
    };
    for (const auto& c : cases) {
        // A new console for each case keeps earlier lines out of the transcript.
        Console console;
        testing::openTestConsole(console, {});
        EXPECT_EQ(juryStable(console, c.a, c.p), c.stable) << c.name;
        EXPECT_EQ(console.transcript, c.lines) << c.name;
    }
}

// Verdict against the largest root modulus, away from the unit circle.
TEST(JuryStable, AgreesWithRootModuli) {
    // The fixed seed makes a failing trial repeatable.
    std::mt19937 generator(20240611);
    std::uniform_real_distribution<double> coefficient(-1.6, 1.6);
    int compared = 0;
    for (int trial = 0; trial < 400; ++trial) {
        // Orders run from 3 to 8.
        const auto p = static_cast<std::int16_t>(3 + trial % 6);
        RealVector a{};
        a[0] = 1.0;
        // The range narrows with the index: a[4] stays within 0.4 either way.
        for (int i = 1; i <= p; ++i) a[i] = coefficient(generator) / i;
        ComplexVector roots{}, polar{};
        rootsFromCoefficients(p, a, roots, polar);
        double largest = 0.0;
        for (int i = 1; i <= p; ++i) largest = std::fmax(largest, polar[i].im);
        // This close to the circle, rounding could tip either method, so the trial is skipped.
        if (std::fabs(largest - 1.0) < 1e-6) continue;
        Console console;
        testing::openTestConsole(console, {});
        EXPECT_EQ(juryStable(console, a, p), largest < 1.0) << "trial " << trial;
        ++compared;
    }
    // Keeps the skips from hollowing out the test: at least 301 of the 400 trials must be
    // compared.
    EXPECT_GT(compared, 300);
}

}  // namespace
}  // namespace kaldervine
