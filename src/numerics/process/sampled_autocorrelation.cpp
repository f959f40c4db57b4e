// The sampled autocorrelations as integrals of the spectrum times cos(w j / r), all lags of a
// pass from the same nodes of the adaptive rule, since the spectrum is the same for each.
#include "numerics/process/sampled_autocorrelation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "numerics/quadrature/spectral_quadrature.h"
#include "numerics/roots/operator_gain.h"

namespace kaldervine {
namespace {

// Lag 0 and 17 more: p + q + 1 = 17 for the largest estimated orders, so that the dialog's
// lags take one pass. Lag 0 rides in every pass, so that the rule's tolerance is relative to
// gamma(0) for every lag.
constexpr int kLagsPerPass = 18;

// Accuracy asked of the integrals, relative to gamma(0): the rounding of the extended
// arithmetic leaves room below it, and the promise of 1e-10 for every lag above it.
constexpr long double kLagTolerance = 1e-13L;

// The integrals of one pass: value(0) at lag 0, value(k) at lag first + k - 1, k = 1..17.
// The rule starts its sums from 0 and weighs its error by abs() of this vector.
struct LagIntegrals {
    std::array<long double, kLagsPerPass> value{};
    LagIntegrals(long double v = 0.0L) { value.fill(v); }  // NOLINT: the rule writes K sum = 0
    LagIntegrals& operator+=(const LagIntegrals& b) {
        for (int k = 0; k < kLagsPerPass; ++k) value[k] += b.value[k];
        return *this;
    }
    LagIntegrals& operator*=(long double s) {
        for (long double& v : value) v *= s;
        return *this;
    }
};

LagIntegrals operator*(LagIntegrals a, long double s) {
    return a *= s;
}
LagIntegrals operator-(LagIntegrals a, const LagIntegrals& b) {
    return a += b * -1.0L;
}

// The largest modulus, in practice that of lag 0 (|integral of f cos| <= integral of f).
long double abs(const LagIntegrals& a) {
    long double largest = 0.0L;
    for (long double v : a.value) largest = std::max(largest, std::fabs(v));
    return largest;
}

// cos(w k / rate) for lag 0 and lags first..first + 16, by the Chebyshev recurrence
// cos((k+1) x) = 2 cos(x) cos(k x) - cos((k-1) x) from one cosine: in extended precision
// its error grows as k^2 eps, below 1e-14 for every k <= kMaxLag.
LagIntegrals lagCosines(long double w, int rate, int first) {
    const long double c1 = std::cos(w / rate);
    LagIntegrals cosines(1.0L);
    long double previous = 1.0L;
    long double current = c1;
    for (int k = 1; k < first + kLagsPerPass - 1; ++k) {
        if (k >= first) cosines.value[k - first + 1] = current;
        const long double next = 2.0L * c1 * current - previous;
        previous = current;
        current = next;
    }
    return cosines;
}

}  // namespace

bool computeSampledAutocorrelations(const ArmaModel& specified, std::int16_t rate,
                                    std::int16_t lastLag, RealVector& R) {
    const auto workspace = std::make_unique<QuadratureWorkspace<LagIntegrals>>();
    SpectralFeatures features;
    addOperatorFeatures(specified.alpha, specified.arOrder, 1, features);
    addOperatorFeatures(specified.mu, specified.maOrder, 1, features);
    buildPartition(features, workspace->partition);
    addRoundingLevel(workspace->partition, specified.alpha, specified.arOrder);
    if (!integrandResolved(workspace->partition)) return false;
    QuadratureAccuracy accuracy;
    accuracy.totalTolerance = kLagTolerance;
    for (int first = 1; first <= lastLag; first += kLagsPerPass - 1) {
        const auto h = [&specified, rate, first](long double w) {
            return lagCosines(w, rate, first) * squaredGainRatio(specified.mu, specified.maOrder,
                                                                 specified.alpha, specified.arOrder,
                                                                 std::cos(w), std::sin(w));
        };
        LagIntegrals I;
        adaptiveIntegral<31>(h, accuracy, *workspace, I);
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

}  // namespace kaldervine
