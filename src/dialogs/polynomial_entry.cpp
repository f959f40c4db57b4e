// The polynomial entry forms: the walk over the roots, the unit-circle checks, the listings
// and pauses, and the expansion of the root factors into coefficients.
#include "dialogs/polynomial_entry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "dialogs/jury_report.h"
#include "entry/console_entry.h"
#include "entry/standard_number.h"
#include "numerics/roots/polynomial_roots.h"
#include "numerics/roots/stability.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr double kAxisTolerance = 1e-12;  // |re| or |theta| below this counts as 0

// One line of a root listing: before + i + after, then the chosen part of root i (r:8:4).
struct RootLabel {
    std::string_view before;
    std::string_view after;
    double Complex::*part;
};

constexpr RootLabel kRootRe{"    root(", ").re = ", &Complex::re};
constexpr RootLabel kRootIm{"    root(", ").im = ", &Complex::im};
constexpr RootLabel kRootModulus{"    root(", ").modu = ", &Complex::im};
constexpr RootLabel kRootArgument{"    root(", ").argu = ", &Complex::re};
constexpr RootLabel kRho{"    rho(", ") = ", &Complex::im};
constexpr RootLabel kTheta{"    theta(", ") = ", &Complex::re};

// For each root 1..n: its two lines, then a blank line.
void writeRootListing(Console& console, std::int16_t n, const ComplexVector& roots,
                      const RootLabel& first, const RootLabel& second) {
    for (int i = 1; i <= n; ++i) {
        for (const RootLabel* label : {&first, &second}) {
            writeLine(console, std::string(label->before) + integerText(i) +
                                   std::string(label->after) +
                                   fixedText(roots[i].*(label->part), 8, 4));
        }
        writeLine(console);
    }
}

// A line under a listing of roots found from coefficients whose bounds leave some of the
// four printed decimals uncertain (the roots of a cluster not resolved to them).
void writeRootCertainty(Console& console, std::int16_t n, const RootBounds& bounds) {
    constexpr int kListedDecimals = 4;
    const int certain = certainRootDecimals(n, bounds, kListedDecimals);
    if (certain == kListedDecimals) return;
    writeLine(console, "    These roots lie in clusters: only " + integerText(certain) +
                           " of their decimals are certain");
    writeLine(console);
}

std::string indexed(std::string_view before, int i, std::string_view after = {}) {
    return std::string(before) + integerText(i) + std::string(after);
}

std::int16_t readOrder(Console& console) {
    writeLine(console,
              "    What is the order of the polynomial (0 to " + integerText(kMaxRoots) + ")?");
    std::int16_t n = readIntegerInRange(console, 0, kMaxRoots);
    writeLine(console);
    return n;
}

// Asked again, with the reason, while the pairs would need more than n roots.
std::int16_t readPairs(Console& console, std::int16_t n) {
    if (n <= 1) return 0;
    const std::string most = integerText(n / 2);
    while (true) {
        writeLine(console, "    How many pairs of complex conjugates (0 to " + most + ")?");
        std::int16_t pairs = readIntegerInRange(console, 0, kMaxRoots);
        if (2 * pairs <= n) return pairs;
        rejectionBeep(console);
        writeLine(console, "    " + integerText(pairs) + " pairs need " + integerText(2LL * pairs) +
                               " roots: an order of " + integerText(n) + " has room for " + most +
                               " at most.");
    }
}

void writeWalkHeading(Console& console, int i, std::int16_t pairs) {
    if (i == 1 && pairs > 0) writeLine(console, "    Complex conjugate roots");
    if (i == 2 * pairs + 1) writeLine(console, "    Real roots");
}

// The shared first steps of the root forms: the order, the pairs count and the walk over
// roots 1..n with its headings; readRoot(i, pair) reads root i, and i + 1 for a pair.
template <typename ReadRoot>
void walkRoots(Console& console, std::int16_t& order, std::int16_t& pairs, ReadRoot readRoot) {
    order = readOrder(console);
    pairs = readPairs(console, order);
    for (int i = 1; i <= order;) {
        writeWalkHeading(console, i, pairs);
        bool pair = i <= 2 * pairs;
        readRoot(i, pair);
        i += pair ? 2 : 1;
    }
}

// The beep and the reason's lines when there is a reason; false when there is none.
bool refuseRoot(Console& console, const std::string& reason) {
    if (reason.empty()) return false;
    writeRefusal(console, reason);
    return true;
}

// Cartesian root i (and its conjugate for a pair), asked until acceptable.
void readCartesianRoot(Console& console, int i, bool pair, bool insideUnitCircle,
                       ComplexVector& roots) {
    const std::string range = insideUnitCircle ? " (|root| < 1)" : " (parts up to 1e12 in size)";
    while (true) {
        double re = readStandardNumber(console, indexed("    Specify  root[", i, "].re") + range);
        double im =
            pair ? readStandardNumber(console, indexed("    Specify  root[", i, "].im") + range)
                 : 0.0;
        if (refuseRoot(console, cartesianRootRefusal(re, im, insideUnitCircle))) continue;
        roots[i] = {re, im};
        if (pair) roots[i + 1] = {re, -im};
        return;
    }
}

// A number read after `prompt` until `refusal(value)` gives no reason (an empty text); each
// reason is said with a beep, and the prompt asked again.
template <typename Refusal>
double readAcceptedNumber(Console& console, const std::string& prompt, Refusal refusal) {
    while (true) {
        const double value = readStandardNumber(console, prompt);
        if (!refuseRoot(console, refusal(value))) return value;
    }
}

// Polar root i (and its conjugate for a pair); degrees. Each value is asked again alone
// until it is acceptable.
void readPolarRoot(Console& console, int i, bool pair, bool insideUnitCircle,
                   ComplexVector& polarRoots) {
    const std::string bound = insideUnitCircle ? " < 1)" : " <= 1e12)";
    const auto modulusChecked = [&](double rho) { return modulusRefusal(rho, insideUnitCircle); };
    if (!pair) {
        const double r = readAcceptedNumber(
            console, indexed("    Specify  the real root: root[", i, "] (|root|") + bound,
            modulusChecked);
        polarRoots[i] = {r < 0.0 ? 180.0 : 0.0, std::fabs(r)};
        return;
    }
    const double theta = readAcceptedNumber(
        console, indexed("    Specify  the argument theta[", i, "] in degrees (|theta| <= 1e12)"),
        argumentRefusal);
    const double rho = readAcceptedNumber(
        console, indexed("    Specify  the modulus rho[", i, "] (|rho|") + bound, modulusChecked);
    polarRoots[i] = {theta, rho};
    polarRoots[i + 1] = {-theta, rho};
}

// The coefficients c(0..n) as typed, once.
void readCoefficients(Console& console, std::int16_t n, ComplexVector& working) {
    writeLine(console);
    for (int i = 0; i <= n; ++i) {
        working[i] = {readStandardNumber(console, indexed("    Specify   coefficient[", i,
                                                          "] (up to 1e12 in size)")),
                      0.0};
    }
}

// Why a coefficient set is refused, with its messages (the Jury test's own lines first);
// false when it is acceptable.
bool refuseCoefficients(Console& console, std::int16_t n, const ComplexVector& working,
                        bool insideUnitCircle) {
    const std::string bounds = coefficientBoundsRefusal(n, working);
    if (!bounds.empty()) {
        writeRefusal(console, bounds + "\nRespecify the coefficients.");
        return true;
    }
    // Order 0 is the constant c(0): no roots, nothing to test (the Jury test would refuse it).
    if (!insideUnitCircle || n == 0) return false;
    if (juryStable(console, realParts(n, working), n)) return false;
    writeRefusal(console, std::string(kUnstableCoefficients) + "\nRespecify the coefficients.");
    return true;
}

}  // namespace

bool beyondLargest(double value) {
    return !(std::fabs(value) <= kLargestCoefficient);
}

std::string cartesianRootRefusal(double re, double im, bool insideUnitCircle) {
    if (insideUnitCircle && re * re + im * im >= 1.0) {
        return "The modulus of the root must be less than unity";
    }
    if (beyondLargest(re) || beyondLargest(im)) return "The parts of the root may not exceed 1e12";
    return {};
}

std::string modulusRefusal(double rho, bool insideUnitCircle) {
    if (insideUnitCircle && std::fabs(rho) >= 1.0) {
        return "The modulus of the root must be less than unity";
    }
    if (beyondLargest(rho)) return "The modulus of the root may not exceed 1e12";
    return {};
}

std::string argumentRefusal(double theta) {
    if (beyondLargest(theta)) return "The argument of the root may not exceed 1e12 degrees";
    return {};
}

std::string polarRootRefusal(double theta, double rho, bool insideUnitCircle) {
    const std::string modulus = modulusRefusal(rho, insideUnitCircle);
    return modulus.empty() ? argumentRefusal(theta) : modulus;
}

std::string expansionRefusal(std::int16_t n, const ComplexVector& working) {
    for (int i = 1; i <= n; ++i) {
        if (beyondLargest(working[i].re)) return "These roots give coefficients beyond 1e12";
    }
    return {};
}

std::string coefficientBoundsRefusal(std::int16_t n, const ComplexVector& working) {
    if (working[0].re == 0.0) return "The coefficient[0] must not be zero";
    // 1 / c(0)^2 scales an autoregressive spectrum: a tinier c(0) would make it infinite.
    if (std::fabs(working[0].re) < 1.0 / kLargestCoefficient) {
        return "The coefficient[0] may not be smaller than 1e-12 in size";
    }
    // Bounded coefficients and roots bounded by 1 + 1e12 (Cauchy's bound): every value derived
    // from the model (autocovariances, spectra, roots) stays finite.
    for (int i = 0; i <= n; ++i) {
        if (beyondLargest(working[i].re) || beyondLargest(working[i].re / working[0].re)) {
            return "The coefficients may not exceed 1e12, nor 1e12 times coefficient[0]";
        }
    }
    return {};
}

std::string coefficientsRefusal(std::int16_t n, const ComplexVector& working,
                                bool insideUnitCircle) {
    std::string reason = coefficientBoundsRefusal(n, working);
    if (!reason.empty() || !insideUnitCircle || n == 0) return reason;
    if (!juryTest(realParts(n, working), n).stable) reason = kUnstableCoefficients;
    return reason;
}

RealVector realParts(std::int16_t n, const ComplexVector& working) {
    RealVector c{};
    for (int i = 0; i <= n; ++i) c[i] = working[i].re;
    return c;
}

Complex cartesianFromPolar(Complex polar) {
    double theta = polar.re;
    double rho = polar.im;
    if (std::fabs(theta) < kAxisTolerance) return {rho, 0.0};
    double radians = theta / kDegreesPerRadian;
    return {rho * std::cos(radians), rho * std::sin(radians)};
}

Complex polarFromCartesian(Complex root) {
    return toPolarDegrees(root, kAxisTolerance);
}

void writeRefusal(Console& console, const std::string& reason) {
    rejectionBeep(console);
    std::size_t start = 0;
    while (start <= reason.size()) {
        const std::size_t end = std::min(reason.find('\n', start), reason.size());
        writeLine(console, "    " + reason.substr(start, end - start));
        start = end + 1;
    }
}

void enterPolynomial(Console& console, std::int16_t& order, std::int16_t& pairs,
                     RealVector& coefficients, ComplexVector& roots, ComplexVector& polarRoots,
                     bool insideUnitCircle) {
    bool polar =
        askYesNo(console, "    Do you want to specify the auxiliary polynomial in polar form");
    bool cartesian = !polar && askYesNo(console, "    Do you want to specify in Cartesian form");
    ComplexVector working{};
    if (polar || cartesian) {
        while (true) {
            if (polar) {
                enterPolarRoots(console, order, pairs, roots, polarRoots, insideUnitCircle);
            } else {
                enterCartesianRoots(console, order, pairs, roots, polarRoots, insideUnitCircle);
            }
            coefficientsFromRoots(order, roots, working);
            const std::string reason = expansionRefusal(order, working);
            if (reason.empty()) break;
            writeRefusal(console, reason + "\nRespecify the roots.");
        }
        for (int i = 0; i <= order; ++i) coefficients[i] = working[i].re;
        return;
    }
    writeLine(console, "    You have chosen to specify the polynomial coefficients");
    enterCoefficients(console, order, working, insideUnitCircle);
    for (int i = 0; i <= order; ++i) coefficients[i] = working[i].re;
    RootBounds bounds{};
    if (order >= 1) accurateRootsFromCoefficients(order, coefficients, roots, polarRoots, bounds);
    writeLine(console);
    writeRootListing(console, order, roots, kRootRe, kRootIm);
    writeRootCertainty(console, order, bounds);
}

void enterPolarRoots(Console& console, std::int16_t& order, std::int16_t& pairs,
                     ComplexVector& roots, ComplexVector& polarRoots, bool insideUnitCircle) {
    walkRoots(console, order, pairs, [&](int i, bool pair) {
        readPolarRoot(console, i, pair, insideUnitCircle, polarRoots);
    });
    writeLine(console);
    writeRootListing(console, order, polarRoots, kRho, kTheta);
    pressReturnToContinue(console);

    for (int i = 1; i <= order; ++i) roots[i] = cartesianFromPolar(polarRoots[i]);
    writeRootListing(console, order, roots, kRootRe, kRootIm);
    pressReturnToContinue(console);
}

void enterCartesianRoots(Console& console, std::int16_t& order, std::int16_t& pairs,
                         ComplexVector& roots, ComplexVector& polarRoots, bool insideUnitCircle) {
    walkRoots(console, order, pairs, [&](int i, bool pair) {
        readCartesianRoot(console, i, pair, insideUnitCircle, roots);
    });
    writeLine(console);
    writeRootListing(console, order, roots, kRootRe, kRootIm);
    pressReturnToContinue(console);

    for (int i = 1; i <= order; ++i) polarRoots[i] = polarFromCartesian(roots[i]);
    writeLine(console);
    writeRootListing(console, order, polarRoots, kRootModulus, kRootArgument);
    pressReturnToContinue(console);
}

void enterCoefficients(Console& console, std::int16_t& order, ComplexVector& working,
                       bool insideUnitCircle) {
    order = readOrder(console);
    writeLine(console, "    Real coefficients");
    do {
        readCoefficients(console, order, working);
    } while (refuseCoefficients(console, order, working, insideUnitCircle));
}

void coefficientsFromRoots(std::int16_t n, const ComplexVector& roots, ComplexVector& working) {
    working[0] = {1.0, 0.0};
    for (int j = 1; j <= n; ++j) {
        working[j] = {0.0, 0.0};
        for (int k = j; k >= 1; --k) {
            working[k] = complexSub(working[k], complexMul(roots[j], working[k - 1]));
        }
    }
}

}  // namespace kaldervine
