// The Jury test of an autoregressive operator: the three preliminary conditions, then one
// condition on each reduced row of degree p - 1 down to 2. The sums and rows are formed in
// extended precision: for multiple roots at orders above 6, double precision decides some rows
// by rounding alone, both ways (it refuses the stable coefficients of (1 - 0.9 z)^13 rounded
// to 64 bits and accepts the unstable ones of (1 - 0.8 z)^18).
#include "numerics/roots/stability.h"

#include <array>
#include <cmath>

#include "numerics/roots/step_down.h"
#include "records/complex.h"

namespace kaldervine {
namespace {

// The working copy a(0..p), p <= kMaxRoots (the order bound of the entry forms).
using JuryRow = std::array<long double, kMaxRoots + 1>;

JuryRow extendedCopy(const RealVector& a, std::int16_t p) {
    JuryRow row{};
    for (int i = 0; i <= p; ++i) row[i] = a[i];
    return row;
}

// The value of the auxiliary polynomial at z = 1 (sign 1) or at z = -1 (sign -1), up to
// the factor (-1)^p.
long double valueAtUnit(const JuryRow& a, std::int16_t p, long double sign) {
    long double s = 0.0L;
    long double power = 1.0L;
    for (int i = 0; i <= p; ++i) {
        s += power * a[i];
        power *= sign;
    }
    return s;
}

// The reduced row of degree k - 1 (reduceByOneDegree), then divided by its largest magnitude.
// Each row is the square of the one before in size, so over twenty rows the values would
// underflow to 0 (or overflow); the conditions compare magnitudes within one row and are not
// changed by a positive factor.
void reduceRow(JuryRow& a, int k) {
    reduceByOneDegree(a, k);
    long double largest = 0.0L;
    for (int j = 0; j < k; ++j) largest = std::fmax(largest, std::fabs(a[j]));
    if (largest > 0.0L && std::isfinite(largest)) {
        for (int j = 0; j < k; ++j) a[j] /= largest;
    }
}

}  // namespace

JuryVerdict juryTest(const RealVector& coefficients, std::int16_t p) {
    JuryRow a = extendedCopy(coefficients, p);
    JuryVerdict verdict;
    verdict.leadingNotDominant = std::fabs(a[0]) <= std::fabs(a[p]);
    verdict.notPositiveAtOne = valueAtUnit(a, p, 1.0L) <= 0.0L;
    verdict.notPositiveAtMinusOne = valueAtUnit(a, p, -1.0L) <= 0.0L;
    verdict.stable =
        !verdict.leadingNotDominant && !verdict.notPositiveAtOne && !verdict.notPositiveAtMinusOne;
    if (!verdict.stable || p <= 2) return verdict;
    verdict.reducedRowsTested = true;
    // Every row is reduced and tested, so more than one row may fail.
    for (int k = p; k >= 3; --k) {
        reduceRow(a, k);
        if (std::fabs(a[0]) <= std::fabs(a[k - 1])) {
            verdict.stable = false;
            ++verdict.unstableRows;
        }
    }
    return verdict;
}

}  // namespace kaldervine
