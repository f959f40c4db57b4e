// The sampled autocorrelations as integrals of the spectrum times cos(w j / r), all lags of a
// pass from the same nodes of the adaptive rule, since the spectrum is the same for each.
#include "numerics/process/sampled_autocorrelation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "numerics/quadrature/spectral_integral.h"

namespace kaldervine {
namespace {

// Lag 0 and 17 more: p + q + 1 = 17 for the largest estimated orders, so that the dialog's
// lags take one pass. Lag 0 rides in every pass, so that the rule's tolerance is relative to
// gamma(0) for every lag.
constexpr int kLagsPerPass = 18;
// The drawn curves' passes: lag 0 and 128 more, so that 257 lags take two passes, while the
// rule's table of piece values (one vector of doubles a point of the partition) stays within
// 2 MB.
constexpr int kCurveLagsPerPass = 129;
// A tenth of a pixel of a 256-pixel frame, and of a point of a figure file, is above 2e-4 of
// the curve's range, itself at least gamma(0) / 2: the curves' integrals are held to 1e-9
// of gamma(0), which leaves the rule's error estimate a wide margin.
constexpr long double kCurveTolerance = 1e-9L;

// The integrals of one pass: value(0) at lag 0, value(k) at lag first + k - 1, k = 1..N-1,
// summed in Real (long double for the estimation's data, double for the drawn curves).
// Boost's rule starts its sums from 0 and weighs its error by abs() of this vector.
template <typename Real, int N>
struct LagIntegrals {
    std::array<Real, N> value{};
    LagIntegrals(long double v = 0.0L) {  // NOLINT: the rule writes K sum = 0
        value.fill(static_cast<Real>(v));
    }
    LagIntegrals& operator+=(const LagIntegrals& b) {
        for (int k = 0; k < N; ++k) value[k] += b.value[k];
        return *this;
    }
    LagIntegrals& operator*=(long double s) {
        const Real factor = static_cast<Real>(s);
        for (Real& v : value) v *= factor;
        return *this;
    }
};

template <typename Real, int N>
LagIntegrals<Real, N> operator*(LagIntegrals<Real, N> a, long double s) {
    return a *= s;
}
template <typename Real, int N>
LagIntegrals<Real, N> operator+(LagIntegrals<Real, N> a, const LagIntegrals<Real, N>& b) {
    return a += b;
}
template <typename Real, int N>
LagIntegrals<Real, N> operator-(LagIntegrals<Real, N> a, const LagIntegrals<Real, N>& b) {
    return a += b * -1.0L;
}

// The largest modulus, in practice that of lag 0 (|integral of f cos| <= integral of f).
template <typename Real, int N>
long double abs(const LagIntegrals<Real, N>& a) {
    long double largest = 0.0L;
    for (Real v : a.value) largest = std::max(largest, static_cast<long double>(std::fabs(v)));
    return largest;
}

// cos(w k interval) for lag 0 and lags first..first + N - 2, by the Chebyshev recurrence
// cos((k+1) x) = 2 cos(x) cos(k x) - cos((k-1) x) in Real, from k = 0 or (fromFirst) from two
// cosines at first - 1 and first: its error grows as k^2 eps over the steps taken, below
// 1e-14 in extended precision for every k <= kMaxLag and below 1e-11 in double over the
// 128 steps of a curve's pass.
template <typename Real, int N>
LagIntegrals<Real, N> lagCosines(long double w, long double interval, int first, bool fromFirst) {
    const long double x = w * interval;
    const auto c1 = static_cast<Real>(std::cos(x));
    LagIntegrals<Real, N> cosines(1.0L);
    Real previous = fromFirst ? static_cast<Real>(std::cos((first - 1) * x)) : Real(1);
    Real current = fromFirst ? static_cast<Real>(std::cos(first * x)) : c1;
    cosines.value[1] = current;
    if (!fromFirst) {
        // From k = 1 up to first - 1, unrecorded.
        for (int k = 1; k < first; ++k) {
            const Real next = 2 * c1 * current - previous;
            previous = current;
            current = next;
        }
        cosines.value[1] = current;
    }
    for (int k = 2; k < N; ++k) {
        const Real next = 2 * c1 * current - previous;
        previous = current;
        current = next;
        cosines.value[k] = current;
    }
    return cosines;
}

}  // namespace

bool computeSampledAutocorrelations(const ArmaModel& specified, std::int16_t rate,
                                    std::int16_t lastLag, RealVector& R) {
    FrequencyPartition partition;
    partitionAtPeaks(specified, partition);
    if (!integrandResolved(partition)) return false;
    const long double interval = 1.0L / rate;
    for (int first = 1; first <= lastLag; first += kLagsPerPass - 1) {
        const auto h = [&specified, interval, first](long double w) {
            return lagCosines<long double, kLagsPerPass>(w, interval, first, false) *
                   gainRatio(specified, w);
        };
        const auto I =
            integrateOverPartition<LagIntegrals<long double, kLagsPerPass>>(partition, h);
        const long double gamma0 = I.value[0];
        if (!(std::isfinite(gamma0) && gamma0 > 0.0L)) return false;
        const int last = std::min<int>(lastLag, first + kLagsPerPass - 2);
        for (int j = first; j <= last; ++j) {
            const long double rho = I.value[j - first + 1] / gamma0;
            if (!std::isfinite(rho)) return false;
            R[j] = static_cast<double>(rho);
        }
    }
    R[0] = 1.0;
    return true;
}

bool computeAutocovariancesAtLags(const ArmaModel& model, double step, std::int16_t lastLag,
                                  OrdinateVector& gamma) {
    FrequencyPartition partition;
    partitionAtPeaks(model, partition);
    if (!integrandResolved(partition)) return false;
    const double scale = model.varEpsilon / std::numbers::pi;
    for (int first = 1; first <= lastLag; first += kCurveLagsPerPass - 1) {
        const auto h = [&model, step, first](long double w) {
            return lagCosines<double, kCurveLagsPerPass>(w, step, first, true) *
                   gainRatio(model, w);
        };
        const auto I = integrateOverPartition<LagIntegrals<double, kCurveLagsPerPass>>(
            partition, h, kCurveTolerance);
        if (!(std::isfinite(I.value[0]) && I.value[0] > 0.0)) return false;
        gamma[0] = scale * I.value[0];
        const int last = std::min<int>(lastLag, first + kCurveLagsPerPass - 2);
        for (int j = first; j <= last; ++j) {
            gamma[j] = scale * I.value[j - first + 1];
            if (!std::isfinite(gamma[j])) return false;
        }
    }
    return true;
}

}  // namespace kaldervine
