// The polynomial entry forms: the walk over the roots, the unit-circle checks, the listings
// and pauses, and the expansion of the root factors into coefficients.
#include "dialogs/polynomial_entry.h"

#include <cmath>
#include <string>
#include <string_view>

#include "dialogs/jury_report.h"
#include "entry/console_entry.h"
#include "entry/standard_number.h"
#include "numerics/roots/polynomial_roots.h"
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
    writeLine(console, "    What is the order of the polynomial?");
    std::int16_t n = readIntegerInRange(console, 0, kMaxRoots);
    writeLine(console);
    return n;
}

// Asked again, silently, while the pairs would need more than n roots.
std::int16_t readPairs(Console& console, std::int16_t n) {
    if (n <= 1) return 0;
    while (true) {
        writeLine(console, "    How many pairs of complex conjugates?");
        std::int16_t pairs = readIntegerInRange(console, 0, kMaxRoots);
        if (2 * pairs <= n) return pairs;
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

void rejectRoot(Console& console, std::string_view message) {
    rejectionBeep(console);
    writeLine(console, message);
}

bool beyondLargest(double value) {
    return !(std::fabs(value) <= kLargestCoefficient);
}

// The expanded coefficients c(1..n) of a root form, each within kLargestCoefficient.
bool expansionTooLarge(std::int16_t n, const ComplexVector& working) {
    for (int i = 1; i <= n; ++i) {
        if (beyondLargest(working[i].re)) return true;
    }
    return false;
}

// Cartesian root i (and its conjugate for a pair), asked until acceptable.
void readCartesianRoot(Console& console, int i, bool pair, bool insideUnitCircle,
                       ComplexVector& roots) {
    while (true) {
        double re = readStandardNumber(console, indexed("    Specify  root[", i, "].re"));
        double im =
            pair ? readStandardNumber(console, indexed("    Specify  root[", i, "].im")) : 0.0;
        if (insideUnitCircle && re * re + im * im >= 1.0) {
            rejectRoot(console, "    The modulus of the root be less than unity");
            continue;
        }
        if (beyondLargest(re) || beyondLargest(im)) {
            rejectRoot(console, "    The parts of the root may not exceed 1e12");
            continue;
        }
        roots[i] = {re, im};
        if (pair) roots[i + 1] = {re, -im};
        return;
    }
}

// Polar root i (and its conjugate for a pair), asked until acceptable; degrees.
void readPolarRoot(Console& console, int i, bool pair, bool insideUnitCircle,
                   ComplexVector& polarRoots) {
    while (true) {
        double theta = 0.0;
        double rho = 0.0;
        if (pair) {
            theta = readStandardNumber(
                console, indexed("    Specify  the argument theta[", i, "] in degrees"));
            rho = readStandardNumber(console, indexed("    Specify  the modulus rho[", i, "]"));
        } else {
            double r =
                readStandardNumber(console, indexed("    Specify  the real root: root[", i, "]"));
            theta = r < 0.0 ? 180.0 : 0.0;
            rho = std::fabs(r);
        }
        if (insideUnitCircle && std::fabs(rho) >= 1.0) {
            rejectRoot(console, "    The modulus of the root be less than  unity");
            continue;
        }
        if (beyondLargest(rho)) {
            rejectRoot(console, "    The modulus of the root may not exceed 1e12");
            continue;
        }
        if (beyondLargest(theta)) {
            rejectRoot(console, "    The argument of the root may not exceed 1e12 degrees");
            continue;
        }
        polarRoots[i] = {theta, rho};
        if (pair) polarRoots[i + 1] = {-theta, rho};
        return;
    }
}

Complex cartesianFromPolar(Complex polar) {
    double theta = polar.re;
    double rho = polar.im;
    if (std::fabs(theta) < kAxisTolerance) return {rho, 0.0};
    double radians = theta / kDegreesPerRadian;
    return {rho * std::cos(radians), rho * std::sin(radians)};
}

// The coefficients c(0..n) as typed, once.
void readCoefficients(Console& console, std::int16_t n, ComplexVector& working) {
    writeLine(console);
    for (int i = 0; i <= n; ++i) {
        working[i] = {readStandardNumber(console, indexed("    Specify   gamma[", i, "]")), 0.0};
    }
}

// Why a coefficient set is refused, with its messages; false when it is acceptable.
bool refuseCoefficients(Console& console, std::int16_t n, const ComplexVector& working,
                        bool insideUnitCircle) {
    if (working[0].re == 0.0) {
        rejectionBeep(console);
        writeLine(console, "    The coefficient gamma[0] must not be zero");
        writeLine(console, "    Respecify the coefficients.");
        return true;
    }
    // 1 / c(0)^2 scales an autoregressive spectrum: a tinier c(0) would make it infinite.
    if (std::fabs(working[0].re) < 1.0 / kLargestCoefficient) {
        rejectionBeep(console);
        writeLine(console, "    The coefficient gamma[0] may not be smaller than 1e-12");
        writeLine(console, "    Respecify the coefficients.");
        return true;
    }
    // Bounded coefficients and roots bounded by 1 + 1e12 (Cauchy's bound): every value derived
    // from the model (autocovariances, spectra, roots) stays finite.
    for (int i = 0; i <= n; ++i) {
        if (beyondLargest(working[i].re) || beyondLargest(working[i].re / working[0].re)) {
            rejectionBeep(console);
            writeLine(console, "    The coefficients may not exceed 1e12, nor 1e12 times gamma[0]");
            writeLine(console, "    Respecify the coefficients.");
            return true;
        }
    }
    // Order 0 is the constant c(0): no roots, nothing to test (the Jury test would refuse it).
    if (!insideUnitCircle || n == 0) return false;
    RealVector c{};
    for (int i = 0; i <= n; ++i) c[i] = working[i].re;
    if (juryStable(console, c, n)) return false;
    rejectionBeep(console);
    writeLine(console, "    The roots are unstable!");
    writeLine(console, "    Respecify the coefficients.");
    return true;
}

}  // namespace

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
            if (!expansionTooLarge(order, working)) break;
            rejectRoot(console, "    These roots give coefficients beyond 1e12");
            writeLine(console, "    Respecify the roots.");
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

    for (int i = 1; i <= order; ++i) polarRoots[i] = toPolarDegrees(roots[i], kAxisTolerance);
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
