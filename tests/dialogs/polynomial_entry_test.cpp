// The three entry forms as a user meets them: the prompts, the checks and their messages, the
// listings and pauses, and the polynomial that results.
#include "dialogs/polynomial_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <string>

#include "records/complex.h"
#include "support/golden_text.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

using testing::matchesGolden;
using testing::ScriptedProgram;

// For values that go through arithmetic, such as products of roots or a change between polar and
// Cartesian form. Values stored just as typed are compared exactly instead.
constexpr double kTight = 1e-12;
// The first question in all three forms: "y" chooses the polar form, "n" then "y" the Cartesian
// form, and "n" twice the coefficients. This is why the scripts below begin with one or two such
// letters.
constexpr const char* kPolarQuestion =
    "    Do you want to specify the auxiliary polynomial in polar form Y/N?\n";
constexpr const char* kCartesianQuestion = "    Do you want to specify in Cartesian form Y/N?\n";
// Each pause takes one empty line from the script. The two root forms pause after both of their
// listings, so their scripts end in two empty strings; the coefficient form does not pause and its
// scripts have none.
constexpr const char* kPause = "\n    Press <RETURN> to continue\n";

// One operator as enterPolynomial fills it.
struct Entered {
    // The -1 in order and pairs is a count no operator can have, so a test can tell a field the
    // dialogue left alone from one it set to 0.
    std::int16_t order = -1;
    std::int16_t pairs = -1;
    RealVector coefficients{};
    // Roots are numbered from 1, as in the listings. In roots, re and im have their usual meaning;
    // in polar, re holds the argument in degrees and im the modulus.
    ComplexVector roots{};
    ComplexVector polar{};
};

// Pass insideUnitCircle as true for a denominator, whose roots must have modulus below one, and
// false for a numerator, which is not held to that.
Entered enter(ScriptedProgram& p, bool insideUnitCircle) {
    Entered e;
    EXPECT_EQ(p.runDialogue([&](ProgramState& s) {
        enterPolynomial(s.console, e.order, e.pairs, e.coefficients, e.roots, e.polar,
                        insideUnitCircle);
    }),
              -1);
    // All scripted lines must have been read. A dialogue that skips a question fails here even
    // where the test itself checks nothing about the prompts.
    EXPECT_TRUE(p.console.typedLines.empty());
    return e;
}

TEST(CartesianForm, ConjugatePairGivesCoefficientsAndPolarListing) {
    // One typed root stands for the pair: the dialogue adds the conjugate as root 2. The product
    // (1 - (0.5 + 0.5i) z)(1 - (0.5 - 0.5i) z) is 1 - z + 0.5 z^2, and the modulus is the square
    // root of 0.25 + 0.25, or 0.7071.
    ScriptedProgram p({"n", "y", "2", "1", "0.5", "0.5", "", ""});
    Entered e = enter(p, true);
    EXPECT_EQ(p.console.transcript,
              std::string(kPolarQuestion) + kCartesianQuestion +
                  "    What is the order of the polynomial (0 to 25)?\n\n"
                  "    How many pairs of complex conjugates (0 to 1)?\n"
                  "    Complex conjugate roots\n"
                  "    Specify  root[1].re (|root| < 1)\n"
                  "    Specify  root[1].im (|root| < 1)\n\n"
                  "    root(1).re =   0.5000\n    root(1).im =   0.5000\n\n"
                  "    root(2).re =   0.5000\n    root(2).im =  -0.5000\n\n" +
                  kPause +
                  "\n    root(1).modu =   0.7071\n    root(1).argu =  45.0000\n\n"
                  "    root(2).modu =   0.7071\n    root(2).argu = -45.0000\n\n" +
                  kPause);
    EXPECT_EQ(e.order, 2);
    EXPECT_EQ(e.pairs, 1);
    EXPECT_NEAR(e.coefficients[0], 1.0, kTight);
    EXPECT_NEAR(e.coefficients[1], -1.0, kTight);
    EXPECT_NEAR(e.coefficients[2], 0.5, kTight);
    EXPECT_NEAR(e.polar[1].im, std::sqrt(0.5), kTight);
    EXPECT_NEAR(e.polar[2].re, -45.0, kTight);
}

TEST(CartesianForm, RootsOnTheImaginaryAxisHaveArgumentsPlusMinusNinety) {
    ScriptedProgram p({"n", "y", "2", "1", "0", "0.8", "", ""});
    Entered e = enter(p, true);
    // With a real part of 0 the quotient im / re does not exist, so this is the case an argument
    // taken from that quotient would get wrong. The answers must be exactly 90 and -90. The
    // factors multiply to 1 + 0.64 z^2.
    EXPECT_EQ(e.polar[1].re, 90.0);
    EXPECT_EQ(e.polar[2].re, -90.0);
    EXPECT_NEAR(e.coefficients[1], 0.0, kTight);
    EXPECT_NEAR(e.coefficients[2], 0.64, kTight);
}

TEST(PolarForm, NegativeRealRootIsStoredAtHalfATurn) {
    // A single root leaves no room for a pair, so the root follows the order directly. The sign
    // typed turns into the angle: modulus 0.5 at 180 degrees.
    ScriptedProgram p({"y", "1", "-0.5", "", ""});
    Entered e = enter(p, true);
    EXPECT_EQ(p.console.transcript,
              std::string(kPolarQuestion) +
                  "    What is the order of the polynomial (0 to 25)?\n\n"
                  "    Real roots\n"
                  "    Specify  the real root: root[1] (|root| < 1)\n\n"
                  "    rho(1) =   0.5000\n    theta(1) = 180.0000\n\n" +
                  kPause + "    root(1).re =  -0.5000\n    root(1).im =   0.0000\n\n" + kPause);
    EXPECT_EQ(e.order, 1);
    EXPECT_EQ(e.pairs, 0);
    EXPECT_EQ(e.polar[1].re, 180.0);
    EXPECT_EQ(e.polar[1].im, 0.5);
    // The Cartesian root is compared with a tolerance because it is derived from the polar one,
    // and the sine of half a turn need not come out as an exact zero in floating point.
    EXPECT_NEAR(e.roots[1].re, -0.5, kTight);
    EXPECT_NEAR(e.roots[1].im, 0.0, kTight);
    EXPECT_NEAR(e.coefficients[1], 0.5, kTight);
}

TEST(PolarForm, PairsAndRealRootsInTheOrderTyped) {
    // For a pair the argument is typed before the modulus: 60 degrees, then 0.8. The pair takes
    // places 1 and 2, and the real root 0.25 follows at place 3.
    ScriptedProgram p({"y", "3", "1", "60", "0.8", "0.25", "", ""});
    Entered e = enter(p, true);
    EXPECT_TRUE(matchesGolden("dialogs/polar_pair_and_real_root.txt", p.console.transcript));
    EXPECT_EQ(e.pairs, 1);
    EXPECT_EQ(e.polar[2].re, -60.0);
    EXPECT_NEAR(e.roots[1].re, 0.4, kTight);
    EXPECT_NEAR(e.roots[2].im, -0.8 * std::sin(std::acos(-1.0) / 3.0), kTight);
    EXPECT_EQ(e.roots[3].re, 0.25);
    // (1 - 0.8 z + 0.64 z^2)(1 - 0.25 z)
    EXPECT_NEAR(e.coefficients[1], -1.05, kTight);
    // The square term collects 0.64 from the pair and 0.8 * 0.25 = 0.2 from the cross product.
    EXPECT_NEAR(e.coefficients[2], 0.84, kTight);
    EXPECT_NEAR(e.coefficients[3], -0.16, kTight);
}

TEST(RootForms, OrderZeroAsksNothingMoreAndGivesOne) {
    for (const char* form : {"polar", "cartesian"}) {
        bool polar = std::string(form) == "polar";
        // Both pauses still come although there is nothing to list, so the two empty lines are
        // needed even at order zero.
        ScriptedProgram p(polar ? std::deque<std::string>{"y", "0", "", ""}
                                : std::deque<std::string>{"n", "y", "0", "", ""});
        Entered e = enter(p, true);
        // The Cartesian form opens its second listing, the polar one, with a blank line; the polar
        // form's second listing has none. That is the extra newline here.
        std::string expected = std::string(kPolarQuestion) + (polar ? "" : kCartesianQuestion) +
                               "    What is the order of the polynomial (0 to 25)?\n\n\n" + kPause +
                               (polar ? "" : "\n") + kPause;
        EXPECT_EQ(p.console.transcript, expected) << form;
        EXPECT_EQ(e.order, 0) << form;
        EXPECT_EQ(e.pairs, 0) << form;
        EXPECT_EQ(e.coefficients[0], 1.0) << form;
    }
}

TEST(RootForms, OrderOneNeverAsksForPairs) {
    ScriptedProgram p({"n", "y", "1", "0.3", "", ""});
    // Had the pairs question been asked, it would have taken 0.3 as its answer and the rest of the
    // script would have slipped by one.
    Entered e = enter(p, true);
    EXPECT_EQ(p.console.transcript.find("pairs"), std::string::npos);
    EXPECT_EQ(e.coefficients[1], -0.3);
}

TEST(RootForms, TooManyPairsAreAskedAgainWithTheReason) {
    // An order of 4 has room for 4 / 2 = 2 pairs, so 3 and 9 are refused and 1 is taken. The pair
    // 0.1 +- 0.2i then leaves two real roots, 0.3 and -0.4. After a refusal the order is not asked
    // again.
    ScriptedProgram p({"n", "y", "4", "3", "9", "1", "0.1", "0.2", "0.3", "-0.4", "", ""});
    Entered e = enter(p, false);
    EXPECT_TRUE(matchesGolden("dialogs/cartesian_too_many_pairs.txt", p.console.transcript));
    EXPECT_NE(p.console.transcript.find("    What is the order of the polynomial (0 to 25)?\n\n"
                                        "    How many pairs of complex conjugates (0 to 2)?\n"
                                        "[BEEP]    3 pairs need 6 roots: an order of 4 has room "
                                        "for 2 at most.\n"
                                        "    How many pairs of complex conjugates (0 to 2)?\n"
                                        "[BEEP]    9 pairs need 18 roots: an order of 4 has room "
                                        "for 2 at most.\n"
                                        "    How many pairs of complex conjugates (0 to 2)?\n"
                                        "    Complex conjugate roots\n"),
              std::string::npos);
    EXPECT_EQ(e.pairs, 1);
    EXPECT_EQ(e.order, 4);
}

TEST(RootForms, AllPairsLeaveNoRealRootsHeading) {
    // One pair uses up both roots of order 2, so no real root is left to ask for and the heading
    // would stand over nothing.
    ScriptedProgram p({"y", "2", "1", "90", "0.5", "", ""});
    enter(p, true);
    EXPECT_EQ(p.console.transcript.find("Real roots"), std::string::npos);
}

TEST(RootForms, ModulusOfOneIsRejectedInsideTheUnitCircleOnly) {
    const std::string message = "[BEEP]    The modulus of the root must be less than unity\n";
    {
        // 0 + 1i and 0.6 + 0.8i both have modulus 1, the second because 0.36 + 0.64 = 1, and are
        // refused; 0.3 + 0.4i has modulus 0.5 and passes. Here both parts of the root are typed
        // again. The real roots -1 and 1 are refused as well, and 0.99 is taken.
        ScriptedProgram p(
            {"n", "y", "3", "1", "0", "1", "0.6", "0.8", "0.3", "0.4", "-1", "1", "0.99", "", ""});
        Entered e = enter(p, true);
        EXPECT_TRUE(matchesGolden("dialogs/cartesian_unit_modulus.txt", p.console.transcript));
        EXPECT_EQ(e.roots[1].re, 0.3);
        EXPECT_EQ(e.roots[3].re, 0.99);
    }
    {
        // A negative modulus is judged by its size, so -1 is refused like 1. The real root -0.9 is
        // accepted and stored as modulus 0.9 at 180 degrees.
        ScriptedProgram p({"y", "3", "1", "45", "1", "-1", "0.5", "1", "-1", "-0.9", "", ""});
        Entered e = enter(p, true);
        const std::string& t = p.console.transcript;
        EXPECT_TRUE(matchesGolden("dialogs/polar_unit_modulus.txt", t));
        EXPECT_EQ(e.polar[1].re, 45.0);
        EXPECT_EQ(e.polar[1].im, 0.5);
        EXPECT_EQ(e.polar[3].re, 180.0);
        EXPECT_EQ(e.polar[3].im, 0.9);
        // Both moduli of the pair and both real roots were refused; only the modulus was
        // asked again, the theta kept.
        EXPECT_EQ(t.find("    Specify  the argument theta[1] in degrees (|theta| <= 1e12)\n"),
                  t.rfind("    Specify  the argument theta[1] in degrees (|theta| <= 1e12)\n"));
        std::size_t count = 0;
        for (std::size_t at = t.find(message); at != std::string::npos;
             at = t.find(message, at + 1)) {
            ++count;
        }
        EXPECT_EQ(count, 4u);
    }
    {
        // Without the unit circle condition the same modulus of one passes with no beep, and so
        // does the larger modulus of the next case.
        ScriptedProgram p({"n", "y", "1", "1", "", ""});
        Entered e = enter(p, false);
        EXPECT_EQ(p.console.transcript.find("[BEEP]"), std::string::npos);
        EXPECT_EQ(e.roots[1].re, 1.0);
    }
    {
        ScriptedProgram p({"y", "1", "-2", "", ""});
        Entered e = enter(p, false);
        EXPECT_EQ(p.console.transcript.find("[BEEP]"), std::string::npos);
        EXPECT_EQ(e.polar[1].im, 2.0);
    }
}

TEST(RootForms, TextThatIsNoNumberAsksTheSameQuestionAgain) {
    // "sixty" and "0,5" are each refused whole: the comma is not a decimal point, and the 0 before
    // it is not taken as the answer. Only the question at hand is repeated, so the 60 already
    // given stays.
    ScriptedProgram p({"y", "2", "1", "sixty", "60", "0,5", "0.5", "", ""});
    Entered e = enter(p, true);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    Specify  the argument theta[1] in degrees (|theta| <= 1e12)\n"
                     "[BEEP]    Type a number\n"
                     "    Specify  the argument theta[1] in degrees (|theta| <= 1e12)\n"
                     "    Specify  the modulus rho[1] (|rho| < 1)\n[BEEP]    Type a number\n"
                     "    Specify  the modulus rho[1] (|rho| < 1)\n\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(e.polar[1].re, 60.0);
    EXPECT_EQ(e.polar[1].im, 0.5);
}

TEST(CoefficientForm, JuryRejectionThenAcceptance) {
    // The first set, 1 - 2.5 z + 1.5 z^2 = (1 - z)(1 - 1.5 z), has roots 1 and 1.5. It fails
    // because 1 <= 1.5 and because its value at 1 is 0. The order of 2 is kept, but the
    // coefficients are typed again from the first.
    ScriptedProgram p({"n", "n", "2", "1", "-2.5", "1.5", "1", "-1.5", "0.9"});
    Entered e = enter(p, true);
    EXPECT_TRUE(matchesGolden("dialogs/coefficients_jury.txt", p.console.transcript));
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    Specify   coefficient[2] (up to 1e12 in size)\n"
                     "Abs(alpha[0]) <= Abs(alpha[p]): stable is false\n"
                     "q(1) <= 0: stable is false\n"
                     "[BEEP]    The roots are unstable!\n"
                     "    Respecify the coefficients.\n\n"
                     "    Specify   coefficient[0] (up to 1e12 in size)\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(e.order, 2);
    EXPECT_EQ(e.pairs, -1);  // the coefficient form leaves the pairs count alone
    EXPECT_EQ(e.coefficients[1], -1.5);
    EXPECT_EQ(e.coefficients[2], 0.9);
    // The accepted roots solve x^2 - 1.5 x + 0.9 = 0: real part 0.75, imaginary part of size
    // sqrt(0.9 - 0.5625), modulus sqrt(0.9). The sign is dropped because either member of the pair
    // may be listed first, and the tolerance is wider since these roots are computed from the
    // coefficients.
    EXPECT_NEAR(e.roots[1].re, 0.75, 1e-9);
    EXPECT_NEAR(std::fabs(e.roots[1].im), std::sqrt(0.9 - 0.5625), 1e-9);
    EXPECT_NEAR(e.polar[1].im, std::sqrt(0.9), 1e-9);
}

TEST(CoefficientForm, NumeratorIsNotTestedForStability) {
    // The polynomial 1 - 2 z has the root 2, which a denominator could not have; here it is listed
    // without a beep.
    ScriptedProgram p({"n", "n", "1", "1", "-2"});
    Entered e = enter(p, false);
    EXPECT_EQ(p.console.transcript,
              std::string(kPolarQuestion) + kCartesianQuestion +
                  "    You have chosen to specify the polynomial coefficients\n"
                  "    What is the order of the polynomial (0 to 25)?\n\n"
                  "    Real coefficients\n\n"
                  "    Specify   coefficient[0] (up to 1e12 in size)\n"
                  "    Specify   coefficient[1] (up to 1e12 in size)\n\n"
                  "    root(1).re =   2.0000\n    root(1).im =   0.0000\n\n");
    EXPECT_NEAR(e.roots[1].re, 2.0, kTight);
}

TEST(CoefficientForm, LeadingCoefficientZeroIsRefusedInBothOperators) {
    for (bool inside : {true, false}) {
        // Zero is refused once the whole set has been typed, so 0.5 is read before the message
        // appears. The second set gives the root 1 / 2, and its leading 2 is kept, not scaled to
        // 1.
        ScriptedProgram p({"n", "n", "1", "0", "0.5", "2", "-1"});
        Entered e = enter(p, inside);
        EXPECT_NE(p.console.transcript.find("    Specify   coefficient[1] (up to 1e12 in size)\n"
                                            "[BEEP]    The coefficient[0] must not be zero\n"
                                            "    Respecify the coefficients.\n\n"
                                            "    Specify   coefficient[0] (up to 1e12 in size)\n"),
                  std::string::npos)
            << p.console.transcript;
        EXPECT_EQ(e.coefficients[0], 2.0);
        EXPECT_NEAR(e.roots[1].re, 0.5, kTight);
    }
}

TEST(CoefficientForm, OrderZeroDenominatorHasNoRoots) {
    // juryStable returns false for order 0 and prints a line about alpha[0], as its own test
    // shows. The transcript below has no such line, so a constant denominator must be accepted
    // without that verdict.
    ScriptedProgram p({"n", "n", "0", "2"});
    Entered e = enter(p, true);
    EXPECT_EQ(p.console.transcript,
              std::string(kPolarQuestion) + kCartesianQuestion +
                  "    You have chosen to specify the polynomial coefficients\n"
                  "    What is the order of the polynomial (0 to 25)?\n\n"
                  "    Real coefficients\n\n"
                  "    Specify   coefficient[0] (up to 1e12 in size)\n\n");
    EXPECT_EQ(e.order, 0);
    EXPECT_EQ(e.coefficients[0], 2.0);
}

TEST(CoefficientForm, TextThatIsNoNumberAsksTheSameCoefficientAgain) {
    // "inf" is a spelling that the standard strtod reads as a number, yet the dialogue must refuse
    // it. The first coefficient, already given, is not asked for again.
    ScriptedProgram p({"n", "n", "1", "1", "inf", "-0.5"});
    Entered e = enter(p, true);
    EXPECT_NE(p.console.transcript.find(
                  "    Specify   coefficient[1] (up to 1e12 in size)\n[BEEP]    Type a number\n"
                  "    Specify   coefficient[1] (up to 1e12 in size)\n\n"),
              std::string::npos);
    EXPECT_EQ(e.coefficients[1], -0.5);
}

// Roots 0.001, 0.002 and 0.003 by their coefficients are echoed as the real numbers they are,
// numbered as Mueller's method finds them.
TEST(CoefficientForm, SmallRealRootsAreEchoedReal) {
    // The coefficients follow from the roots: their sum 0.006, the sum of their pairwise products
    // 0.000011 and their product 0.000000006, with alternating signs.
    ScriptedProgram p({"n", "n", "3", "1", "-0.006", "0.000011", "-0.000000006"});
    Entered e = enter(p, true);
    const std::string& t = p.console.transcript;
    EXPECT_NE(t.find("    root(1).re =   0.0010\n    root(1).im =   0.0000\n\n"
                     "    root(2).re =   0.0030\n    root(2).im =   0.0000\n\n"
                     "    root(3).re =   0.0020\n    root(3).im =   0.0000\n\n"),
              std::string::npos)
        << t;
    // The listing has four decimals and would show a tiny imaginary residue as 0.0000, so the
    // stored value is checked to be exactly zero.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(e.roots[i].im, 0.0) << i;
}

// (1 - 0.5 z)^20 typed with its coefficients, exact in 64 bits: stationary, accepted by the
// Jury test at once, its roots within the conditioning of a twenty-fold root (about 0.2) of
// 0.5 and inside the unit circle.
TEST(CoefficientForm, TwentyFoldRootIsAcceptedByTheJuryTest) {
    std::deque<std::string> lines = {"n", "n", "20"};
    double c = 1.0;
    // The comma runs ++k before the product, so the division sees k from 1 upwards and not 0. The
    // coefficients go 1, then 1 * -0.5 * 20 / 1 = -10, then -10 * -0.5 * 19 / 2 = 47.5.
    for (int k = 0; k <= 20; ++k, c *= -0.5 * (20 - k + 1) / k) {
        char text[32];
        // Seventeen significant digits are enough for a double to be read back unchanged, so the
        // dialogue receives the exact coefficients.
        std::snprintf(text, sizeof text, "%.17g", c);
        lines.push_back(text);
    }
    ScriptedProgram p(lines);
    Entered e = enter(p, true);
    EXPECT_EQ(p.console.transcript.find("[BEEP]"), std::string::npos) << p.console.transcript;
    ASSERT_EQ(e.order, 20);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_LT(complexModulus(complexSub(e.roots[i], {0.5, 0.0})), 0.2) << i;
        EXPECT_LT(e.polar[i].im, 1.0) << i;
    }
}

// Multiple roots that the typed coefficients hold exactly are listed exactly, real, with no
// note: the numerator (1 + z)^6, whose six-fold -1 a double-precision root finder spreads
// over -1.0023 .. -0.9977 (a zero seemingly outside the circle), and the denominator
// (1 - 0.5 z)^4, whose fourfold 0.5 it splits.
TEST(CoefficientForm, MultipleRootsAreListedExactly) {
    // The root -1 lies on the unit circle, so the first polynomial can be entered as a numerator
    // but not as a denominator. The root strings carry the listing's padding to eight characters,
    // which the search below relies on.
    const struct {
        std::deque<std::string> typed;
        bool denominator;
        const char* root;
    } cases[] = {{{"n", "n", "6", "1", "6", "15", "20", "15", "6", "1"}, false, " -1.0000"},
                 {{"n", "n", "4", "1", "-2", "1.5", "-0.5", "0.0625"}, true, "  0.5000"}};
    for (const auto& c : cases) {
        ScriptedProgram p(c.typed);
        Entered e = enter(p, c.denominator);
        const std::string& t = p.console.transcript;
        for (int i = 1; i <= e.order; ++i) {
            const std::string index = std::to_string(i);
            EXPECT_NE(t.find("    root(" + index + ").re = " + c.root + "\n    root(" + index +
                             ").im =   0.0000\n"),
                      std::string::npos)
                << t;
            EXPECT_EQ(e.roots[i].im, 0.0) << i;
        }
        EXPECT_EQ(t.find("clusters"), std::string::npos) << t;
    }
}

TEST(CoefficientsFromRoots, ExpandsTheRootFactors) {
    ComplexVector roots{};
    roots[1] = {0.5, 0.5};
    roots[2] = {0.5, -0.5};
    roots[3] = {-0.25, 0.0};
    ComplexVector c{};
    // A marker one place beyond order 3, to show that the expansion stops at the order it is
    // given.
    c[4] = {9.0, 9.0};
    coefficientsFromRoots(3, roots, c);
    // (1 - z + 0.5 z^2)(1 + 0.25 z)
    const double expected[] = {1.0, -0.75, 0.25, 0.125};
    for (int k = 0; k <= 3; ++k) {
        EXPECT_NEAR(c[k].re, expected[k], kTight) << k;
        EXPECT_NEAR(c[k].im, 0.0, kTight) << k;
    }
    EXPECT_EQ(c[4].re, 9.0);  // nothing beyond the order is touched
    coefficientsFromRoots(0, roots, c);
    EXPECT_EQ(c[0].re, 1.0);
}

}  // namespace
}  // namespace kaldervine
