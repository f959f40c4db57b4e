// Multiple-precision refinement of clustered roots. The eigenvalues of the companion matrix
// are backward stable, but a root of multiplicity m moves by eps^(1/m) under a relative
// change eps of the coefficients, so in double precision a six-fold root at -1 comes out
// spread over 2e-3 and a fourfold real one as complex pairs. The coefficients as stored are
// exact, and so is the multiple root they define: the Aberth-Ehrlich iteration (all roots at
// once, each Newton step corrected for the others, so that the members of a cluster share it
// instead of colliding) in Boost.Multiprecision's cpp_bin_float recovers it to about 1/m of
// the working digits, and the Weierstrass discs bound what remains.
#include "numerics/roots/cluster_refinement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/roots/precise_real.h"

namespace kaldervine {
namespace {

template <typename T>
struct PreciseComplex {
    T re = 0;
    T im = 0;
};

template <typename T>
PreciseComplex<T> operator+(const PreciseComplex<T>& a, const PreciseComplex<T>& b) {
    return {a.re + b.re, a.im + b.im};
}
template <typename T>
PreciseComplex<T> operator-(const PreciseComplex<T>& a, const PreciseComplex<T>& b) {
    return {a.re - b.re, a.im - b.im};
}
template <typename T>
PreciseComplex<T> operator*(const PreciseComplex<T>& a, const PreciseComplex<T>& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
template <typename T>
PreciseComplex<T> operator/(const PreciseComplex<T>& a, const PreciseComplex<T>& b) {
    const T d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}
template <typename T>
T modulus(const PreciseComplex<T>& a) {
    using std::sqrt;
    return sqrt(a.re * a.re + a.im * a.im);
}

template <typename T>
using PreciseRoots = std::array<PreciseComplex<T>, kMaxRoots + 1>;

// a(x) and a'(x) by Horner's scheme, the coefficients real.
template <typename T>
void valueAndSlope(std::int16_t n, const std::array<T, kMaxRoots + 1>& a,
                   const PreciseComplex<T>& x, PreciseComplex<T>& value, PreciseComplex<T>& slope) {
    value = {a[n], 0};
    slope = {0, 0};
    for (int k = n - 1; k >= 0; --k) {
        slope = slope * x + value;
        value = value * x + PreciseComplex<T>{a[k], 0};
    }
}

// One Aberth-Ehrlich sweep, each root corrected by a / (a' - a S), S the sum of 1 / (x(i) -
// x(j)) over the others, the updated ones already in; the largest correction relative to
// max(1, |x(i)|).
template <typename T>
T aberthSweep(std::int16_t n, const std::array<T, kMaxRoots + 1>& a, PreciseRoots<T>& x) {
    T largest = 0;
    for (int i = 1; i <= n; ++i) {
        PreciseComplex<T> value;
        PreciseComplex<T> slope;
        valueAndSlope(n, a, x[i], value, slope);
        if (value.re == 0 && value.im == 0) continue;
        PreciseComplex<T> others{0, 0};
        for (int j = 1; j <= n; ++j) {
            if (j != i) others = others + PreciseComplex<T>{1, 0} / (x[i] - x[j]);
        }
        const PreciseComplex<T> denominator = slope - value * others;
        if (denominator.re == 0 && denominator.im == 0) continue;
        const PreciseComplex<T> correction = value / denominator;
        x[i] = x[i] - correction;
        largest = std::max(largest, modulus(correction) / std::max(T(1), modulus(x[i])));
    }
    return largest;
}

using Components = std::array<int, kMaxRoots + 1>;

// The radii n (|a(x(i))| + its rounding) / |a(n) prod over j != i of (x(i) - x(j))| of the
// Weierstrass discs; infinite where two approximations coincide.
template <typename T>
std::array<T, kMaxRoots + 1> discRadii(std::int16_t n, const std::array<T, kMaxRoots + 1>& a,
                                       const PreciseRoots<T>& x, T noise) {
    using std::abs;
    std::array<T, kMaxRoots + 1> radius{};
    for (int i = 1; i <= n; ++i) {
        PreciseComplex<T> value;
        PreciseComplex<T> slope;
        valueAndSlope(n, a, x[i], value, slope);
        T size = abs(a[n]);
        const T r = modulus(x[i]);
        for (int k = n - 1; k >= 0; --k) size = size * r + abs(a[k]);
        PreciseComplex<T> product{a[n], 0};
        for (int j = 1; j <= n; ++j) {
            if (j != i) product = product * (x[i] - x[j]);
        }
        const T spacing = modulus(product);
        radius[i] = spacing == 0 ? T(std::numeric_limits<long double>::infinity())
                                 : n * (modulus(value) + noise * size) / spacing;
    }
    return radius;
}

// The union of index `first` and that of index `second` made one, under the smaller index.
void mergeUnions(std::int16_t n, int first, int second, Components& component) {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    for (int k = 1; k <= n; ++k) {
        if (component[k] == high) component[k] = low;
    }
}

// The connected unions of the discs, by repeated merging: component(i) is the smallest index
// of the union that holds disc i.
template <typename T>
void unionsOf(std::int16_t n, const PreciseRoots<T>& x, const std::array<T, kMaxRoots + 1>& radius,
              Components& component) {
    for (int i = 1; i <= n; ++i) component[i] = i;
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                if (component[i] == component[j]) continue;
                if (modulus(x[i] - x[j]) > radius[i] + radius[j]) continue;
                mergeUnions(n, component[i], component[j], component);
                merged = true;
            }
        }
    }
}

// Weierstrass discs and their unions (see inclusionBounds), for any real type: a lone disc's
// radius, or the sum of the diameters of the discs of a union.
template <typename T>
void discBounds(std::int16_t n, const std::array<T, kMaxRoots + 1>& a, const PreciseRoots<T>& x,
                T noise, RootBounds& bound, Components& component) {
    const std::array<T, kMaxRoots + 1> radius = discRadii(n, a, x, noise);
    unionsOf(n, x, radius, component);
    for (int i = 1; i <= n; ++i) {
        T diameter = 0;
        int members = 0;
        for (int k = 1; k <= n; ++k) {
            if (component[k] != component[i]) continue;
            diameter += 2 * radius[k];
            ++members;
        }
        bound[i] = static_cast<long double>(members == 1 ? radius[i] : diameter);
    }
}

template <typename T>
std::array<T, kMaxRoots + 1> coefficientsOf(std::int16_t n, const ComplexVector& a) {
    std::array<T, kMaxRoots + 1> c{};
    for (int k = 0; k <= n; ++k) c[k] = T(a[k].re);
    return c;
}

// Starts from x, each moved off any approximation it coincides with (the sum S would divide
// by 0), then sweeps until the corrections fall below the working precision's reach, or
// shrink by less than half over five sweeps (the slow approach to a multiple root, left to
// multipleRoot).
template <unsigned Digits>
void refineAt(std::int16_t n, const ComplexVector& a, ExtendedVector& x, RootBounds& bound,
              Components& component) {
    using T = Precise<Digits>;
    constexpr int kMaxSweeps = 200;
    constexpr int kStallSpan = 5;
    const auto c = coefficientsOf<T>(n, a);
    PreciseRoots<T> z{};
    for (int i = 1; i <= n; ++i) {
        const T nudge = T(1e-12) * i * std::max(T(1), T(std::abs(x[i])));
        z[i] = {T(x[i].real()) + nudge, T(x[i].imag()) + nudge / 3};
    }
    const T settled = pow(T(10), -static_cast<int>(Digits) / 2);
    std::array<T, kMaxSweeps> change{};
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        change[sweep] = aberthSweep(n, c, z);
        if (change[sweep] <= settled) break;
        if (sweep >= kStallSpan && change[sweep] > change[sweep - kStallSpan] / 2) break;
    }
    discBounds(n, c, z, T(8 * n) * std::numeric_limits<T>::epsilon(), bound, component);
    for (int i = 1; i <= n; ++i) {
        x[i] = {static_cast<long double>(z[i].re), static_cast<long double>(z[i].im)};
        // The rounding to extended precision is part of the error.
        bound[i] += 2 * std::numeric_limits<long double>::epsilon() * std::abs(x[i]);
    }
}

// The Taylor coefficients b(0..n) of a about x, a(x + w) = b(0) + ... + b(n) w^n, by repeated
// synthetic division.
template <typename T>
PreciseRoots<T> taylorShift(std::int16_t n, const std::array<T, kMaxRoots + 1>& a,
                            const PreciseComplex<T>& x) {
    PreciseRoots<T> b{};
    for (int k = 0; k <= n; ++k) b[k] = {a[k], 0};
    for (int j = 0; j < n; ++j) {
        for (int k = n - 1; k >= j; --k) b[k] = b[k] + b[k + 1] * x;
    }
    return b;
}

// Pellet's test: the disc |w| <= rho about x holds exactly m roots of a when
// |b(m)| rho^m exceeds the sum of |b(k)| rho^k over the other k, each |b(k)| taken at its
// largest within the rounding (the shift of |a| about |x|, times 8 n eps). The smallest rho
// of 1e-30, 1e-29, ..., 1e-1 that passes, or 0 when none does.
template <typename T>
T pelletRadius(std::int16_t n, const std::array<T, kMaxRoots + 1>& a, const PreciseComplex<T>& x,
               int m) {
    using std::abs;
    const PreciseRoots<T> b = taylorShift(n, a, x);
    std::array<T, kMaxRoots + 1> sizes{};
    for (int k = 0; k <= n; ++k) sizes[k] = abs(a[k]);
    const PreciseRoots<T> size = taylorShift(n, sizes, PreciseComplex<T>{modulus(x), 0});
    const T noise = T(8 * n) * std::numeric_limits<T>::epsilon();
    for (int exponent = -30; exponent <= -1; ++exponent) {
        T rho = pow(T(10), exponent);
        T others = 0;
        for (int k = 0; k <= n; ++k) {
            if (k != m) others += (modulus(b[k]) + noise * size[k].re) * pow(rho, k);
        }
        const T leading = (modulus(b[m]) - noise * size[m].re) * pow(rho, m);
        if (leading > others) return rho;
    }
    return 0;
}

// The m-fold root that a cluster approximates: Newton's method from the cluster's mean on
// the (m - 1)-th derivative of a, of which an m-fold root of a is a simple root (the mean of
// close roots being well conditioned, it converges there quadratically), then Pellet's test
// for the disc about it that holds the m roots. False when no disc up to 0.1 passes.
template <unsigned Digits>
bool multipleRoot(std::int16_t n, const ComplexVector& a, int m, ExtendedComplex& x,
                  long double& radius) {
    using T = Precise<Digits>;
    constexpr int kMaxNewtonSteps = 60;
    const auto c = coefficientsOf<T>(n, a);
    std::array<T, kMaxRoots + 1> derivative{};
    const auto order = static_cast<std::int16_t>(n - (m - 1));
    for (int k = 0; k <= order; ++k) {
        T factor = 1;
        for (int j = k + 1; j <= k + m - 1; ++j) factor *= j;
        derivative[k] = c[k + m - 1] * factor;
    }
    PreciseComplex<T> z{T(x.real()), T(x.imag())};
    const T settled = pow(T(10), -static_cast<int>(Digits) + 10);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        PreciseComplex<T> value;
        PreciseComplex<T> slope;
        valueAndSlope(order, derivative, z, value, slope);
        if (slope.re == 0 && slope.im == 0) break;
        const PreciseComplex<T> correction = value / slope;
        z = z - correction;
        if (modulus(correction) <= settled * std::max(T(1), modulus(z))) break;
    }
    const T rho = pelletRadius(n, c, z, m);
    if (rho == 0) return false;
    x = {static_cast<long double>(z.re), static_cast<long double>(z.im)};
    radius = static_cast<long double>(rho);
    return true;
}

// multipleRoot at about 13 digits a member beyond 30: 60, 120, 200 or 340 digits.
bool multipleRootOfCluster(std::int16_t n, const ComplexVector& a, int m, ExtendedComplex& x,
                           long double& radius) {
    if (m <= 2) return multipleRoot<60>(n, a, m, x, radius);
    if (m <= 7) return multipleRoot<120>(n, a, m, x, radius);
    if (m <= 13) return multipleRoot<200>(n, a, m, x, radius);
    return multipleRoot<340>(n, a, m, x, radius);
}

// Each union of discs of more than one member whose bound still exceeds `settled` is taken
// as one multiple root where Pellet's test finds a smaller disc for it.
void settleClusters(std::int16_t n, const ComplexVector& a, const Components& component,
                    long double settled, ExtendedVector& x, RootBounds& bound) {
    for (int i = 1; i <= n; ++i) {
        if (component[i] != i || bound[i] <= settled) continue;
        int m = 0;
        ExtendedComplex mean = 0;
        for (int k = 1; k <= n; ++k) {
            if (component[k] != i) continue;
            ++m;
            mean += x[k];
        }
        if (m < 2) continue;
        mean /= static_cast<long double>(m);
        long double radius = 0;
        if (!multipleRootOfCluster(n, a, m, mean, radius) || !(radius < bound[i])) continue;
        for (int k = 1; k <= n; ++k) {
            if (component[k] != i) continue;
            x[k] = mean;
            bound[k] = radius + 2 * std::numeric_limits<long double>::epsilon() * std::abs(mean);
        }
    }
}

}  // namespace

void inclusionBounds(std::int16_t n, const ComplexVector& a, const ExtendedVector& x,
                     RootBounds& bound) {
    const auto c = coefficientsOf<long double>(n, a);
    PreciseRoots<long double> z{};
    for (int i = 1; i <= n; ++i) z[i] = {x[i].real(), x[i].imag()};
    Components component{};
    discBounds(n, c, z, 8.0L * n * std::numeric_limits<long double>::epsilon(), bound, component);
}

void refineRootsTogether(std::int16_t n, const ComplexVector& a, ExtendedVector& x,
                         RootBounds& bound, long double settled) {
    Components component{};
    refineAt<60>(n, a, x, bound, component);
    settleClusters(n, a, component, settled, x, bound);
}

}  // namespace kaldervine
