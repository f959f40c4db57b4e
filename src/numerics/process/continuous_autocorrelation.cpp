// The autocorrelation function of a band-limited process from its spectral ordinates at
// k pi / M, k = 0..M, by the trapezoidal rule; lags in the spectrum's units of time.
#include "numerics/process/continuous_autocorrelation.h"

#include <array>
#include <cmath>
#include <numbers>

#include "numerics/process/sampled_autocorrelation.h"

namespace kaldervine {
namespace {

// S(0) + 2 (S(1) + ... + S(M - 1)) + S(M): the lag-0 sum that normalises every lag.
double trapezoidalTotal(std::int16_t M, const OrdinateVector& S) {
    double inner = 0.0;
    for (int k = 1; k <= M - 1; ++k) inner += S[k];
    return S[0] + 2.0 * inner + S[M];
}

// e^(i m h) = e^(i 256 a h) e^(i b h) for m = 256 a + b: every cos(k j h) of a call from two
// small tables, with no chain of rounding errors and no cosine per term.
constexpr int kFineCount = 256;
constexpr int kCoarseCount = kMaxOrdinate * kMaxOrdinate / kFineCount + 1;

struct UnitTables {
    std::array<double, kFineCount> fineRe, fineIm;
    std::array<double, kCoarseCount> coarseRe, coarseIm;
};

// Powers 0..count-1 of e^(i angle), carried by rotation in extended precision (at most
// 352 products, far below the rounding of the stored 64-bit values).
template <std::size_t N>
void fillPowers(long double angle, int count, std::array<double, N>& re,
                std::array<double, N>& im) {
    const long double c = std::cos(angle);
    const long double s = std::sin(angle);
    long double x = 1.0L;
    long double y = 0.0L;
    for (int k = 0; k < count; ++k) {
        re[k] = static_cast<double>(x);
        im[k] = static_cast<double>(y);
        const long double next = x * c - y * s;
        y = x * s + y * c;
        x = next;
    }
}

// Tables for the products m = k j up to maxProduct.
void fillTables(double h, int maxProduct, UnitTables& tables) {
    const long double angle = h;
    fillPowers(angle, kFineCount, tables.fineRe, tables.fineIm);
    fillPowers(angle * kFineCount, maxProduct / kFineCount + 1, tables.coarseRe, tables.coarseIm);
}

// cos(m h) for m = 256 a + b from the tables.
double tableCosine(int m, const UnitTables& tables) {
    const int a = m / kFineCount;
    const int b = m % kFineCount;
    return tables.coarseRe[a] * tables.fineRe[b] - tables.coarseIm[a] * tables.fineIm[b];
}

// The trapezoidal sum at lag j h: S(0) + sum over k = 1..M-1 of 2 S(k) cos(k j h), plus the
// end ordinate's S(M) cos(M j h) (which is (-1)^j S(M) only where j h / pi is whole).
double cosineSum(int j, std::int16_t M, const OrdinateVector& S, const UnitTables& tables) {
    double sum = S[0];
    for (int k = 1; k <= M - 1; ++k) sum += 2.0 * S[k] * tableCosine(k * j, tables);
    return sum + S[M] * tableCosine(M * j, tables);
}

// R(j) at lag j h (radians of the grid per lag), j = 1..lastLag; R(0) = 1.
template <typename Vector>
void autocorrelationAtLags(double h, std::int16_t M, const OrdinateVector& S, int lastLag,
                           Vector& R) {
    const double T = trapezoidalTotal(M, S);
    UnitTables tables;
    fillTables(h, M * lastLag, tables);
    for (int j = 1; j <= lastLag; ++j) R[j] = cosineSum(j, M, S, tables) / T;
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

bool exactContinuousAutocorrelation(const ArmaModel& model, double step, std::int16_t M,
                                    OrdinateVector& R) {
    OrdinateVector gamma{};
    if (!computeAutocovariancesAtLags(model, step, M, gamma)) return false;
    const double noise = model.contaminated ? model.noiseVariance : 0.0;
    const double variance = gamma[0] + noise;
    for (int j = 1; j <= M; ++j) {
        const double piTau = std::numbers::pi * j * step;
        R[j] = (gamma[j] + noise * std::sin(piTau) / piTau) / variance;
    }
    R[0] = 1.0;
    return true;
}

}  // namespace kaldervine
