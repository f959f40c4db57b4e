// The autocorrelation function of a band-limited process from its spectral ordinates at
// k pi / M, k = 0..M, by the trapezoidal rule; lags in the spectrum's units of time.
#include "numerics/continuous_autocorrelation.h"

#include <cmath>
#include <numbers>

namespace kaldervine {
namespace {

// S(0) + 2 (S(1) + ... + S(M - 1)) + S(M): the lag-0 sum that normalises every lag.
double trapezoidalTotal(std::int16_t M, const OrdinateVector& S) {
    double inner = 0.0;
    for (int k = 1; k <= M - 1; ++k) inner += S[k];
    return S[0] + 2.0 * inner + S[M];
}

// S(0) + sum over k = 1..M-1 of 2 S(k) cos(k u). cos(k u) is the real part of e^(i k u),
// carried by rotating a unit number in extended precision: 255 products instead of 255
// cosines, agreeing with the cosines to rounding.
double cosineSum(double u, std::int16_t M, const OrdinateVector& S) {
    const long double c = std::cos(static_cast<long double>(u));
    const long double s = std::sin(static_cast<long double>(u));
    long double re = 1.0L;
    long double im = 0.0L;
    long double sum = S[0];
    for (int k = 1; k <= M - 1; ++k) {
        const long double next = re * c - im * s;
        im = re * s + im * c;
        re = next;
        sum += 2.0L * S[k] * re;
    }
    return static_cast<double>(sum);
}

// R(j) at lag j h (radians of the grid per lag), j = 1..lastLag; R(0) = 1. The end ordinate,
// at frequency pi, enters lag j with the sign (-1)^j whether or not the lag is whole.
template <typename Vector>
void autocorrelationAtLags(double h, std::int16_t M, const OrdinateVector& S, int lastLag,
                           Vector& R) {
    const double T = trapezoidalTotal(M, S);
    double sign = -1.0;
    for (int j = 1; j <= lastLag; ++j) {
        const double u = j * h;
        R[j] = cosineSum(u, M, S) + sign * S[M];
        sign = -sign;
        R[j] /= T;
    }
    R[0] = 1.0;
}

}  // namespace

void continuousAutocorrelation(double step, std::int16_t M, const OrdinateVector& S,
                               OrdinateVector& R) {
    autocorrelationAtLags(std::numbers::pi / M * step, M, S, M, R);
}

void sampleAutocorrelations(const OrdinateVector& S, std::int16_t M, std::int16_t rate,
                            std::int16_t N, RealVector& R) {
    autocorrelationAtLags(std::numbers::pi / (M * rate), M, S, N, R);
}

}  // namespace kaldervine
