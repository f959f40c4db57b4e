// The squared gain of a lag operator on the unit circle, evaluated directly at e^(iw).
#pragma once

#include <cstdint>

#include "records/arma_model.h"
#include "records/complex.h"

namespace kaldervine {

// |c(0) + c(1) e^(iw) + ... + c(n) e^(inw)|^2 for w in radians, by Horner's rule in complex
// extended precision. Unlike the cosine series of the lag products, it keeps its relative
// accuracy where the gain is tiny (roots near the unit circle), since nothing cancels but
// the factors themselves. Where |c(e^iw)| is a small fraction of |c(0)| + ... + |c(n)| (many
// roots crowded near e^iw, such as (1 - 0.5 z)^25 at w = 0) the rule is compensated for its
// own rounding, which keeps the squared gain within about 1e-11 relative at every order.
long double squaredGain(const RealVector& c, std::int16_t n, long double w);
// The same from cos w and sin w, for callers that evaluate several gains at one frequency.
long double squaredGainAt(const RealVector& c, std::int16_t n, long double cosW, long double sinW);
// Whether squaredGainAt evaluates c at e^iw by the compensated rule: where the plain one
// cancels, some twelve times its cost.
bool gainCompensatedAt(const RealVector& c, std::int16_t n, long double cosW, long double sinW);
// |num(e^iw)|^2 / |den(e^iw)|^2 of num(0..p) and den(0..q), both by squaredGainAt: the shape
// of a rational spectrum (a model's density without varEpsilon / (2 pi)) or of its inverse.
long double squaredGainRatio(const RealVector& num, std::int16_t p, const RealVector& den,
                             std::int16_t q, long double cosW, long double sinW);

// c(e^iw) = c(0) + c(1) e^iw + ... + c(n) e^inw by Horner's rule at z = (cosW, sinW), in the
// precision of Real: double where many nodes are summed in double, long double for the gains
// above.
template <typename Real>
struct OperatorValue {
    Real re;
    Real im;
};

template <typename Real>
OperatorValue<Real> operatorAt(const RealVector& c, std::int16_t n, Real cosW, Real sinW) {
    Real re = c[n];
    Real im = 0;
    for (int k = n - 1; k >= 0; --k) {
        const Real nextRe = re * cosW - im * sinW + c[k];
        im = re * sinW + im * cosW;
        re = nextRe;
    }
    return {re, im};
}

// Whether |c(e^iw)| stands clear of the rounding of the 64-bit coefficients,
// kGainRoundingMargin eps (|c(0)| + ... + |c(n)|), over 0..pi (radians): on a grid
// of 2048 intervals and at the arguments of roots(1..n) of the auxiliary polynomial, where the
// gain has its minima. False means a root on the unit circle to working precision: a spectrum
// with c as its denominator has no finite value there, nor a finite variance.
bool gainClearOfZero(const RealVector& c, std::int16_t n, const ComplexVector& roots);

}  // namespace kaldervine
