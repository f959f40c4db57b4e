// Mueller's method with deflation by synthetic division, which numbers the roots, the accurate
// roots that take its numbering, and the roots of the model's operators. Thresholds are
// compared in extended precision; arguments of polar roots in degrees.
#include "numerics/roots/polynomial_roots.h"

#include <array>
#include <cmath>
#include <complex>
#include <limits>

#include "numerics/roots/cluster_refinement.h"
#include "numerics/roots/companion_eigenvalues.h"
#include "numerics/roots/root_polishing.h"

namespace kaldervine {
namespace {

// Closeness of the three points, flatness of the parabola and smallness of |D|.
constexpr long double kTiny = 1e-15L;
// A step or a value below this ends the iteration at a root.
constexpr long double kRootTolerance = 1e-10L;
constexpr int kMaxMullerPasses = 60;
// The held-back iteration halves a step whose value exceeds kOvershoot times the last one,
// at most kMaxHalvings times.
constexpr long double kOvershoot = 10.0L;
constexpr int kMaxHalvings = 40;
// A value within kRoundingMargin times the rounding level of Horner's scheme counts as 0.
constexpr long double kRoundingMargin = 1000.0L;
// A root whose error bound is below this part of max(1, |root|) is settled far within the
// digits that any listing prints (4 or 5 decimals).
constexpr long double kSettledRoot = 1e-10L;
// Below this |re| a root is taken as lying on the imaginary axis (argument +-90 degrees).
constexpr double kImaginaryAxis = 1e-10;

long double modulusOf(Complex a) {
    return complexModulus(a);
}

Complex scaled(double factor, Complex a) {
    return {factor * a.re, factor * a.im};
}

bool isFinite(Complex a) {
    return std::isfinite(a.re) && std::isfinite(a.im);
}

bool overshoots(Complex f3, Complex f2) {
    return !isFinite(f3) || modulusOf(f3) > kOvershoot * modulusOf(f2);
}

// A root as the iteration means it: a value below the tolerance, or one within the
// rounding error of Horner's scheme at x (a multiple root, large coefficients).
bool isRoot(const ComplexVector& a, std::int16_t n, Complex x) {
    if (!isFinite(x)) return false;
    ComplexVector quotient{};
    const long double value = modulusOf(evaluatePolynomial(a, n, x, quotient));
    if (value < kRootTolerance) return true;
    const long double r = modulusOf(x);
    long double bound = modulusOf(a[n]);
    for (int k = n - 1; k >= 0; --k) bound = bound * r + modulusOf(a[k]);
    return value <= kRoundingMargin * std::numeric_limits<double>::epsilon() * bound;
}

// The last three points of Mueller's iteration, oldest first, and the polynomial's values there.
struct MullerPoints {
    Complex x0, x1, x2;
    Complex f0, f1, f2;
};

// The parabola A (x - x2)^2 + B (x - x2) + C through the three points.
struct Parabola {
    Complex A, B, C;
};

// What ends Mueller's passes before they converge; the pass that finds it still runs to its end.
enum class MullerStop {
    None,
    PointsCoincide,  // the three points nearly coincide: the previous parabola is used again
    ParabolaFlat,    // A and B both vanish: the parabola gives no step direction
};

// Fits the parabola through the points, or keeps the previous one when the three points nearly
// coincide.
MullerStop fitParabola(const MullerPoints& p, Parabola& parabola) {
    MullerStop stop = MullerStop::None;
    const Complex h1 = complexSub(p.x1, p.x2);
    const Complex h0 = complexSub(p.x0, p.x2);
    const Complex d1 = complexSub(p.f1, p.f2);
    const Complex d0 = complexSub(p.f0, p.f2);
    const Complex den = complexMul(complexMul(h1, h0), complexSub(p.x1, p.x0));
    if (modulusOf(den) < kTiny) {
        stop = MullerStop::PointsCoincide;
    } else {
        parabola.A = complexDiv(complexSub(complexMul(h0, d1), complexMul(h1, d0)), den);
        parabola.B = complexDiv(
            complexSub(complexMul(complexMul(h1, h1), d0), complexMul(complexMul(h0, h0), d1)),
            den);
        parabola.C = p.f2;
    }
    if (modulusOf(parabola.A) <= kTiny && modulusOf(parabola.B) <= kTiny) {
        stop = MullerStop::ParabolaFlat;
    }
    return stop;
}

// The parabola's root nearer x2 and the polynomial's value there (x3, f3); the length of the
// step. With `safeguarded`, a trial point whose value is not finite or more than kOvershoot
// times the last value is pulled halfway back, repeatedly. A vanishing denominator D puts x3
// at 0 with |A C| as the step.
long double nextMullerPoint(std::int16_t n, const ComplexVector& a, const MullerPoints& p,
                            const Parabola& q, bool safeguarded, Complex& x3, Complex& f3) {
    ComplexVector quotient{};
    const Complex s =
        complexSqrt(complexSub(complexMul(q.B, q.B), scaled(4.0, complexMul(q.A, q.C))));
    const Complex D = q.B.re * s.re + q.B.im * s.im > 0.0 ? complexAdd(q.B, s) : complexSub(q.B, s);
    if (modulusOf(D) < kTiny) {
        x3 = {};
        f3 = evaluatePolynomial(a, n, x3, quotient);
        return modulusOf(complexMul(q.A, q.C));
    }
    Complex step = complexDiv(scaled(2.0, q.C), D);
    x3 = complexSub(p.x2, step);
    f3 = evaluatePolynomial(a, n, x3, quotient);
    for (int halving = 0; safeguarded && halving < kMaxHalvings && overshoots(f3, p.f2);
         ++halving) {
        step = scaled(0.5, step);
        x3 = complexSub(p.x2, step);
        f3 = evaluatePolynomial(a, n, x3, quotient);
    }
    return modulusOf(step);
}

// Mueller's passes from x; the last point. See nextMullerPoint for `safeguarded`.
Complex iterateMuller(std::int16_t n, const ComplexVector& a, Complex x, bool safeguarded) {
    ComplexVector quotient{};
    MullerPoints p{};
    p.x2 = x;
    p.x1 = {0.75 * x.re, 1.2 * x.im + 1.0};
    p.x0 = {-0.75 * x.re - 1.0, x.im};
    p.f2 = evaluatePolynomial(a, n, p.x2, quotient);
    p.f1 = evaluatePolynomial(a, n, p.x1, quotient);
    p.f0 = evaluatePolynomial(a, n, p.x0, quotient);
    Complex x3{};
    Parabola parabola{};
    MullerStop stop = MullerStop::None;
    bool converged = false;
    for (int iteration = 0; !converged && stop == MullerStop::None && iteration < kMaxMullerPasses;
         ++iteration) {
        stop = fitParabola(p, parabola);
        Complex f3{};
        const long double stepSize = nextMullerPoint(n, a, p, parabola, safeguarded, x3, f3);
        converged = stepSize < kRootTolerance || modulusOf(f3) < kRootTolerance;
        p = {p.x1, p.x2, x3, p.f1, p.f2, f3};
    }
    return x3;
}

// Mueller's method with deflation: roots 1..n in the order in which it finds them. Its
// absolute tolerance leaves clustered and small roots far from where double precision could
// put them, so its roots serve only to number the accurate ones.
void mullerRoots(std::int16_t n, const ComplexVector& a, ComplexVector& roots) {
    ComplexVector work = a;
    for (int k = 0; k <= n - 2; ++k) {
        Complex x{};
        mullerRoot(static_cast<std::int16_t>(n - k), work, x, work);
        roots[k + 1] = x;
    }
    // Synthetic division keeps the leading coefficient, so the last linear factor is
    // work(0) + a(n) z.
    roots[n] = {-work[0].re / a[n].re, -work[0].im / a[n].re};
}

bool isReal(std::int16_t n, const ComplexVector& a) {
    for (int i = 0; i <= n; ++i) {
        if (a[i].im != 0.0) return false;
    }
    return true;
}

ExtendedVector extendedOf(std::int16_t n, const ComplexVector& a) {
    ExtendedVector extended{};
    for (int i = 0; i <= n; ++i) extended[i] = {a[i].re, a[i].im};
    return extended;
}

// Half the distance from root i to the nearest other of roots 1..n; infinite for n = 1.
long double reachOf(std::int16_t n, const ExtendedVector& roots, int i) {
    long double nearest = std::numeric_limits<long double>::infinity();  // squared
    for (int j = 1; j <= n; ++j) {
        if (j != i) nearest = std::fmin(nearest, std::norm(roots[j] - roots[i]));
    }
    return std::sqrt(nearest) / 2.0L;
}

void polishEach(std::int16_t n, const ExtendedVector& a, ExtendedVector& roots) {
    for (int i = 1; i <= n; ++i) {
        roots[i] = polishRoot(n, a, roots[i], reachOf(n, roots, i));
    }
}

// The partner of root i among 1..n: the root that is exactly its conjugate (the eigenvalues of
// a real matrix come so); i itself when there is none.
int conjugateOf(std::int16_t n, const ExtendedVector& roots, int i) {
    for (int j = 1; j <= n; ++j) {
        if (j != i && roots[j] == std::conj(roots[i])) return j;
    }
    return i;
}

// Real roots polished as real numbers; of a conjugate pair the root in the upper half-plane is
// polished and its partner made its conjugate again. A pair is made real when its imaginary
// part lies within its error bound and the polynomial vanishes at its real part within
// rounding: that real point is then a root as far as extended precision can tell. This happens
// in the cluster about a multiple real root, whose members are only as accurate as the
// cluster's conditioning permits, real or not.
void polishRealRoots(std::int16_t n, const ExtendedVector& a, ExtendedVector& roots) {
    for (int i = 1; i <= n; ++i) {
        ExtendedComplex& root = roots[i];
        if (root.imag() < 0.0L) continue;
        const int partner = conjugateOf(n, roots, i);
        root = polishRoot(n, a, root, reachOf(n, roots, i));
        if (root.imag() != 0.0L && root.imag() <= rootErrorBound(n, a, root) &&
            vanishesAt(n, a, root.real())) {
            root = root.real();
        }
        if (root.imag() == 0.0L) root = root.real();  // no -0 in the imaginary part
        if (partner != i) roots[partner] = root.imag() == 0.0L ? root : std::conj(root);
    }
}

// roots(k) := the accurate root nearest to estimate k among those not yet taken, k = 1..n, so
// that the roots keep the numbering of Mueller's method; the bounds, when given, follow their
// roots.
void numberBoundsLikeEstimates(std::int16_t n, const ComplexVector& estimates,
                               const ExtendedVector& accurate, RootBounds& bound,
                               ComplexVector& roots) {
    std::array<bool, kMaxRoots + 1> taken{};
    const RootBounds unnumbered = bound;
    for (int k = 1; k <= n; ++k) {
        const ExtendedComplex estimate{estimates[k].re, estimates[k].im};
        int best = 0;
        for (int j = 1; j <= n; ++j) {
            if (taken[j]) continue;
            if (best == 0 ||
                std::norm(accurate[j] - estimate) < std::norm(accurate[best] - estimate)) {
                best = j;
            }
        }
        taken[best] = true;
        roots[k] = {static_cast<double>(accurate[best].real()),
                    static_cast<double>(accurate[best].imag())};
        // The rounding to 64 bits is part of the error of what is printed.
        const ExtendedComplex stored{roots[k].re, roots[k].im};
        bound[k] = unnumbered[best] + std::abs(accurate[best] - stored);
    }
}

void numberLikeEstimates(std::int16_t n, const ComplexVector& estimates,
                         const ExtendedVector& accurate, ComplexVector& roots) {
    RootBounds unused{};
    numberBoundsLikeEstimates(n, estimates, accurate, unused, roots);
}

// The roots as accurate as extended precision makes them: for real coefficients the polished
// eigenvalues of the companion matrix, otherwise Mueller's estimates polished.
void accurateRoots(std::int16_t n, const ComplexVector& a, const ComplexVector& estimates,
                   ExtendedVector& accurate) {
    const ExtendedVector extended = extendedOf(n, a);
    if (isReal(n, a) && companionEigenvalues(n, a, accurate)) {
        polishRealRoots(n, extended, accurate);
        return;
    }
    for (int i = 1; i <= n; ++i) accurate[i] = {estimates[i].re, estimates[i].im};
    polishEach(n, extended, accurate);
}

// Whether every bound leaves the roots far within the digits any listing prints.
bool rootsSettled(std::int16_t n, const ExtendedVector& roots, const RootBounds& bound) {
    for (int i = 1; i <= n; ++i) {
        if (!(bound[i] <= kSettledRoot * std::fmax(1.0L, std::abs(roots[i])))) return false;
    }
    return true;
}

// A root of a real polynomial whose imaginary part lies within its bound is taken as real:
// its disc reaches the real axis, and a real point there is as good as any in the disc.
void realWithinBounds(std::int16_t n, ExtendedVector& roots, const RootBounds& bound) {
    for (int i = 1; i <= n; ++i) {
        if (std::fabs(roots[i].imag()) <= bound[i]) roots[i] = roots[i].real();
    }
}

// The auxiliary polynomial of the real coefficients c(0..n): c(n) + c(n - 1) z + ... + c(0) z^n.
ComplexVector auxiliaryOf(std::int16_t n, const RealVector& c) {
    ComplexVector reversed{};
    for (int i = 0; i <= n; ++i) reversed[i] = {c[n - i], 0.0};
    return reversed;
}

}  // namespace

Complex evaluatePolynomial(ComplexVector a, std::int16_t n, Complex x, ComplexVector& quotient) {
    // b(k - 1) = b(k) x + a(k), written out (the products and sums of complexMul and
    // complexAdd, in their order): the root finder spends its time here.
    Complex b = a[n];
    quotient[n - 1] = b;
    for (int k = n - 1; k >= 0; --k) {
        b = {b.re * x.re - b.im * x.im + a[k].re, b.re * x.im + b.im * x.re + a[k].im};
        if (k >= 1) quotient[k - 1] = b;
    }
    return b;
}

void mullerRoot(std::int16_t n, ComplexVector a, Complex& x, ComplexVector& quotient) {
    const Complex start = x;
    x = iterateMuller(n, a, start, false);
    // The plain passes can stop on a point far from any root (after a wild step the huge
    // parabola gives a tiny step) or overflow; deflating by such a point would spoil every
    // later root, so the passes are run again with their steps held back.
    if (!isRoot(a, n, x)) x = iterateMuller(n, a, start, true);
    if (!isFinite(x)) x = {};
    evaluatePolynomial(a, n, x, quotient);
}

void polynomialRoots(std::int16_t n, ComplexVector a, ComplexVector& roots) {
    ComplexVector estimates{};
    mullerRoots(n, a, estimates);
    ExtendedVector accurate{};
    accurateRoots(n, a, estimates, accurate);
    numberLikeEstimates(n, estimates, accurate, roots);
}

void rootsFromCoefficients(std::int16_t n, const RealVector& c, ComplexVector& roots,
                           ComplexVector& polar) {
    if (n < 1) return;
    const ComplexVector reversed = auxiliaryOf(n, c);
    polynomialRoots(n, reversed, roots);
    for (int i = 1; i <= n; ++i) polar[i] = toPolarDegrees(roots[i], kImaginaryAxis);
}

bool extendedRootsFromCoefficients(std::int16_t n, const RealVector& c,
                                   std::array<std::complex<long double>, kMaxRoots + 1>& roots) {
    const ComplexVector reversed = auxiliaryOf(n, c);
    if (!companionEigenvalues(n, reversed, roots)) return false;
    polishRealRoots(n, extendedOf(n, reversed), roots);
    return true;
}

void accurateRootsFromCoefficients(std::int16_t n, const RealVector& c, ComplexVector& roots,
                                   ComplexVector& polar, RootBounds& bound) {
    if (n < 1) return;
    const ComplexVector reversed = auxiliaryOf(n, c);
    ComplexVector estimates{};
    mullerRoots(n, reversed, estimates);
    ExtendedVector accurate{};
    accurateRoots(n, reversed, estimates, accurate);
    inclusionBounds(n, reversed, accurate, bound);
    if (!rootsSettled(n, accurate, bound))
        refineRootsTogether(n, reversed, accurate, bound, kSettledRoot);
    realWithinBounds(n, accurate, bound);
    numberBoundsLikeEstimates(n, estimates, accurate, bound, roots);
    for (int i = 1; i <= n; ++i) polar[i] = toPolarDegrees(roots[i], kImaginaryAxis);
}

int certainRootDecimals(std::int16_t n, const RootBounds& bound, int printed) {
    int certain = printed;
    for (int i = 1; i <= n; ++i) {
        while (certain > 0 && !(bound[i] <= 0.1L * std::pow(10.0L, -certain))) --certain;
    }
    return certain;
}

void computeModelRoots(ArmaModel& model) {
    RootBounds unused{};
    accurateRootsFromCoefficients(model.arOrder, model.alpha, model.poles, model.polarPoles,
                                  unused);
    if (model.maOrder >= 1) {
        accurateRootsFromCoefficients(model.maOrder, model.mu, model.zeros, model.polarZeros,
                                      unused);
    }
    model.rootsReady = true;
}

}  // namespace kaldervine
