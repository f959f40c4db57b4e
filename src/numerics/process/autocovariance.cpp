// Autocovariances of an ARMA model from its coefficients and forcing variance, and the
// autocorrelations derived from them. Lags start at 0; alpha(0) divides.
//
// Badly conditioned models (poles crowded near the unit circle, gamma(0) up to about 1e12)
// lose more digits in a 64-bit solve than the listings print. The system is therefore
// factored once in long double and refined (mixed-precision iterative refinement): the
// solution is held, and each residual f - A x formed, in __float128 (113-bit significand),
// while only the corrections are solved in long double. Each step then gains the digits the
// long-double solve keeps (about 19 less the log of the condition), until the solution is
// that of the system as stored to the precision of __float128; the residual also gives an
// error bound, which a solution held in long double would swamp with its own rounding.
// Where the condition exceeds what the long-double factors can refine (clustered poles at
// moduli near 1, gamma(0) beyond about 1e14) the refinement stalls or its bound leaves digits
// unsettled, and the system is solved again in multiple precision
// (autocovariance_multiprecision.h): the exact spectral integral would serve as well, but
// its cost grows with the sharpness of the peaks, while the solve costs the same for all.
#include "numerics/process/autocovariance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/process/autocovariance_multiprecision.h"
#include "numerics/process/linear_solver.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

__extension__ typedef __float128 Wide;
using WideVector = std::array<Wide, kMatrixSize>;

constexpr int kMaxRefinements = 10;
constexpr long double kExtendedEpsilon = std::numeric_limits<long double>::epsilon();
// 2^-112, the spacing of __float128 at 1.
constexpr long double kWideEpsilon = 0x1p-112L;
// A refinement that stalls with corrections below this part of the largest value has still
// settled every 64-bit value to within 2^-27 of its spacing.
constexpr long double kStalledChange = 0x1p-80L;
// Beyond this condition estimate times the extended epsilon the inverse that the bound uses
// is itself unreliable, and no bound is given.
constexpr long double kLargestConditionForBound = 0.1L / kExtendedEpsilon;
// A printed digit counts as right while the error stays below this part of a unit in the
// value's last decimal: the text is then the correctly rounded value unless the exact value
// lies within this distance of a rounding boundary.
constexpr double kTrustedFractionOfLastDecimal = 0.1;

Wide magnitude(Wide v) {
    return v < 0 ? -v : v;
}

// delta(t) = E[y(t) e(t - ... )]: the covariances of the process with the current and past
// forcing noise, lags 0..q.
WideVector noiseCovariances(const ArmaModel& model) {
    const std::int16_t p = model.arOrder;
    const std::int16_t q = model.maOrder;
    WideVector delta{};
    for (int t = 0; t <= q; ++t) {
        delta[t] = Wide(model.mu[t]) * Wide(model.varEpsilon);
        for (int i = 1; i <= minInt(static_cast<std::int16_t>(t), p); ++i) {
            delta[t] -= Wide(model.alpha[i]) * delta[t - i];
        }
        delta[t] /= Wide(model.alpha[0]);
    }
    return delta;
}

// Row i: the ARMA equation times y(t - i), averaged; column j gathers what multiplies gamma(j).
void buildMatrix(const ArmaModel& model, int r, ExtendedMatrix& a) {
    const int p = model.arOrder;
    for (int i = 0; i <= r; ++i) {
        for (int j = 0; j <= r; ++j) {
            a[i][j] = 0;
            if (i >= j && i - j <= p) a[i][j] = model.alpha[i - j];
            if (i + j <= p && j > 0) a[i][j] += model.alpha[i + j];
        }
    }
}

// f(i) = sum over j = i..q of mu(j) delta(j - i), i = 0..r.
WideVector rightHandSide(const ArmaModel& model, int r) {
    const WideVector delta = noiseCovariances(model);
    WideVector f{};
    for (int i = 0; i <= r; ++i) {
        for (int j = i; j <= model.maOrder; ++j) f[i] += Wide(model.mu[j]) * delta[j - i];
    }
    return f;
}

// Row i of f - A x, as the sum over k of alpha(k) x(|i - k|), straight from the stored
// coefficients (alpha(0..p) already in __float128).
WideVector residual(int p, const WideVector& alpha, int r, const WideVector& f,
                    const WideVector& x) {
    WideVector residue{};
    for (int i = 0; i <= r; ++i) {
        residue[i] = f[i];
        for (int k = 0; k <= p; ++k) residue[i] -= alpha[k] * x[std::abs(i - k)];
    }
    return residue;
}

// |f(i)| + sum over k of |alpha(k) x(|i - k|)|: the scale of the rounding of residual row i.
WideVector residualScale(int p, const WideVector& alpha, int r, const WideVector& f,
                         const WideVector& x) {
    WideVector size{};
    for (int i = 0; i <= r; ++i) {
        size[i] = magnitude(f[i]);
        for (int k = 0; k <= p; ++k) size[i] += magnitude(alpha[k] * x[std::abs(i - k)]);
    }
    return size;
}

ExtendedVector toExtended(const WideVector& v, int r) {
    ExtendedVector out{};
    for (int i = 0; i <= r; ++i) out[i] = static_cast<long double>(v[i]);
    return out;
}

template <typename Vector>
long double largestMagnitude(const Vector& v, int r) {
    long double largest = 0;
    for (int i = 0; i <= r; ++i) {
        largest = std::fmax(largest, static_cast<long double>(magnitude(Wide(v[i]))));
    }
    return largest;
}

// x := x + A^-1 (f - A x) until the correction is below the precision of x or stops
// shrinking. True when the last correction is that small or at least far below the 64-bit
// precision of the largest value; false when the extended factors are too poor for this
// system.
bool refine(int p, const WideVector& alpha, int r, const ExtendedFactors& factors,
            const WideVector& f, WideVector& x) {
    long double previous = std::numeric_limits<long double>::infinity();
    for (int step = 0; step < kMaxRefinements; ++step) {
        ExtendedVector correction{};
        if (!solveFactored(factors, toExtended(residual(p, alpha, r, f, x), r), correction)) {
            return false;
        }
        for (int i = 0; i <= r; ++i) x[i] += correction[i];
        const long double change = largestMagnitude(correction, r);
        if (change <= 4 * kWideEpsilon * largestMagnitude(x, r)) return true;
        if (change > previous / 2) return change <= kStalledChange * largestMagnitude(x, r);
        previous = change;
    }
    return previous <= kStalledChange * largestMagnitude(x, r);
}

using WideLags = std::array<Wide, kMaxLag + 1>;
using LagBounds = std::array<long double, kMaxLag + 1>;

long double infinityNorm(const ExtendedMatrix& a, int r) {
    long double norm = 0;
    for (int i = 0; i <= r; ++i) {
        long double row = 0;
        for (int j = 0; j <= r; ++j) row += std::fabs(a[i][j]);
        norm = std::fmax(norm, row);
    }
    return norm;
}

// |x - exact| <= |A^-1| |f - A x| to first order; the residual's own rounding is added, and
// the whole taken twice over for the rounding of the computed inverse. No bound (infinity)
// where the condition estimate leaves that inverse unreliable.
bool solutionBounds(int p, const WideVector& alpha, int r, const ExtendedMatrix& a,
                    const ExtendedFactors& factors, const WideVector& f, const WideVector& x,
                    LagBounds& bound) {
    ExtendedMatrix inverse{};
    if (!invertFactored(factors, inverse)) return false;
    const bool reliable = infinityNorm(a, r) * infinityNorm(inverse, r) < kLargestConditionForBound;
    const WideVector residue = residual(p, alpha, r, f, x);
    const WideVector size = residualScale(p, alpha, r, f, x);
    for (int i = 0; i <= r; ++i) {
        long double sum = 0;
        for (int j = 0; j <= r; ++j) {
            const Wide uncertain = magnitude(residue[j]) + Wide(4 * kWideEpsilon) * size[j];
            sum += std::fabs(inverse[i][j]) * static_cast<long double>(uncertain);
        }
        bound[i] = reliable ? 2 * sum : std::numeric_limits<long double>::infinity();
    }
    return true;
}

// gamma(tau), tau = r+1..lags, from the autoregressive recursion; each bound carries the
// earlier errors that the recursion weighs in and the rounding of its own sum.
void extendByRecursion(const ArmaModel& model, int r, int lags, WideLags& g, LagBounds& bound) {
    const Wide alpha0 = model.alpha[0];
    for (int tau = r + 1; tau <= lags; ++tau) {
        Wide sum = 0;
        Wide size = 0;
        long double spread = 0;
        for (int j = 1; j <= model.arOrder; ++j) {
            if (model.alpha[j] == 0.0) continue;  // 0 times an unbounded error adds nothing
            const Wide term = Wide(model.alpha[j]) * g[tau - j];
            sum -= term;
            size += magnitude(term);
            spread += std::fabs(static_cast<long double>(model.alpha[j])) * bound[tau - j];
        }
        g[tau] = sum / alpha0;
        const long double rounding =
            (model.arOrder + 2) * kWideEpsilon * static_cast<long double>(size);
        bound[tau] = (spread + rounding) / static_cast<long double>(magnitude(alpha0));
    }
}

// The solution of the system, refined, and with `withBounds` its error bounds (the inverse
// they need costs more than the solution itself, so callers that print nothing skip them).
// How far the extended solve got: no solution (a singular system), a solution whose
// refinement stalled or whose bounds could not be made, or a settled one.
enum class Refined { Failed, Unsettled, Settled };

// Failed when the system is singular in extended precision; Unsettled, with the refinement's
// last iterate in g, when the refinement does not converge or the bounds fail.
Refined solveRefined(const ArmaModel& model, int r, bool withBounds, WideLags& g,
                     LagBounds& bound) {
    ExtendedMatrix a{};
    buildMatrix(model, r, a);
    ExtendedFactors factors;
    if (!factorLinearSystem(0, static_cast<std::int16_t>(r + 1), a, factors))
        return Refined::Failed;
    const int p = model.arOrder;
    WideVector alpha{};
    for (int k = 0; k <= p; ++k) alpha[k] = model.alpha[k];
    const WideVector f = rightHandSide(model, r);
    ExtendedVector first{};
    if (!solveFactored(factors, toExtended(f, r), first)) return Refined::Failed;
    WideVector x{};
    for (int i = 0; i <= r; ++i) x[i] = first[i];
    const bool converged = refine(p, alpha, r, factors, f, x);
    for (int i = 0; i <= r; ++i) g[i] = x[i];
    const bool bounded = !withBounds || solutionBounds(p, alpha, r, a, factors, f, x, bound);
    return converged && bounded ? Refined::Settled : Refined::Unsettled;
}

// gamma(0..last) rounded to 64 bits by the refined extended solve, with error bounds when
// asked for: Failed where that solve fails or gives a value beyond 64 bits, Unsettled where
// it does not converge or (with bounds) a bound leaves a value or a printed decimal unsettled.
Refined refinedAutocovariances(const ArmaModel& model, int last, bool withBounds, RealVector& gamma,
                               RealVector& errorBounds) {
    const int r = maxInt(model.arOrder, model.maOrder);
    WideLags g{};
    LagBounds bound{};
    Refined outcome = solveRefined(model, r, withBounds, g, bound);
    if (outcome == Refined::Failed) return outcome;
    extendByRecursion(model, r, last, g, bound);
    for (int tau = 0; tau <= last; ++tau) {
        gamma[tau] = static_cast<double>(g[tau]);
        if (!std::isfinite(gamma[tau])) return Refined::Failed;
        // The rounding to 64 bits is part of the error of what is printed.
        const Wide rounding = magnitude(g[tau] - Wide(gamma[tau]));
        errorBounds[tau] = static_cast<double>(bound[tau] + static_cast<long double>(rounding));
        if (withBounds && !autocovarianceSettled(gamma[tau], bound[tau]))
            outcome = Refined::Unsettled;
    }
    return outcome;
}

// gamma(0..max(r, lags)) into the model, only when all are finite: by the refined extended
// solve, and with `settle` in multiple precision where that solve leaves them unsettled;
// without bounds an unsettled extended solution serves where nothing better is found.
bool computeInto(ArmaModel& model, std::int16_t lags, bool withBounds, bool settle,
                 RealVector& errorBounds) {
    const int r = maxInt(model.arOrder, model.maOrder);
    const int last = maxInt(static_cast<std::int16_t>(r), lags);
    RealVector gamma{};
    const Refined refined = refinedAutocovariances(model, last, withBounds, gamma, errorBounds);
    if (refined != Refined::Settled) {
        RealVector precise{};
        RealVector preciseBounds{};
        if (settle && multiprecisionAutocovariances(model, last, precise, preciseBounds)) {
            gamma = precise;
            errorBounds = preciseBounds;
        } else if (refined == Refined::Failed || (settle && withBounds)) {
            return false;
        }
    }
    for (int tau = 0; tau <= last; ++tau) model.gamma[tau] = gamma[tau];
    return true;
}

}  // namespace

bool computeAutocovariances(ArmaModel& model, std::int16_t lags) {
    RealVector unused{};
    return computeInto(model, lags, false, false, unused);
}

bool computeSettledAutocovariances(ArmaModel& model, std::int16_t lags) {
    RealVector unused{};
    return computeInto(model, lags, false, true, unused);
}

bool computeAutocovariances(ArmaModel& model, std::int16_t lags, RealVector& errorBounds) {
    return computeInto(model, lags, true, true, errorBounds);
}

bool autocovariancesTrusted(const ArmaModel& model, std::int16_t lags) {
    return certainSignificantDigits(model, lags) == kEveryPrintedDigit;
}

int certainSignificantDigits(const ArmaModel& model, std::int16_t lags) {
    ArmaModel trial = model;
    RealVector errorBounds{};
    if (!computeAutocovariances(trial, lags, errorBounds)) return 0;
    int certain = kEveryPrintedDigit;
    for (int i = 0; i <= lags; ++i) {
        const double value = trial.gamma[i];
        const double bound = errorBounds[i];
        const double lastDecimal = std::pow(10.0, -varianceDecimals(value));
        if (bound <= kTrustedFractionOfLastDecimal * lastDecimal) continue;
        if (!(bound < std::fabs(value))) return 0;
        // The place 10^k of the lowest right digit: bound <= 10^k / 10.
        const double lowestPlace = std::ceil(std::log10(bound / kTrustedFractionOfLastDecimal));
        const double leadingPlace = std::floor(std::log10(std::fabs(value)));
        certain = std::min(certain, static_cast<int>(leadingPlace - lowestPlace) + 1);
    }
    return std::max(certain, 0);
}

std::string uncertainDigitsNote(const ArmaModel& model, std::int16_t lags) {
    const int certain = certainSignificantDigits(model, lags);
    if (certain == kEveryPrintedDigit) return {};
    if (certain == 0) return "None of their digits is certain (an ill-conditioned system)";
    return "Only the first " + integerText(certain) + " significant digits of each are certain";
}

double computeAutocorrelations(ArmaModel& model, std::int16_t n) {
    double m = 0.0;
    for (int i = 1; i <= n; ++i) {
        model.autocorrelations[i] = model.gamma[i] / model.gamma[0];
        if (model.autocorrelations[i] < m) m = model.autocorrelations[i];
    }
    model.autocorrelations[0] = 1.0;
    return m;
}

}  // namespace kaldervine
