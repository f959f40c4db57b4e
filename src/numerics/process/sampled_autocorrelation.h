// The autocorrelations of a band-limited ARMA process sampled r times per unit of time, as
// integrals of its rational spectrum by the adaptive spectral quadrature.
#pragma once

#include <cstdint>

#include "records/arma_model.h"
#include "records/plot_scale.h"

namespace kaldervine {

// R(j) = gamma(j / rate) / gamma(0), j = 0..lastLag (lastLag in 1..kMaxLag), where
// gamma(tau) = 2 x integral over 0..pi of f(w) cos(w tau) dw and f is the model's spectral
// density from its coefficients alpha, mu (zero beyond pi; varEpsilon and a contamination
// play no part). |R(j) - truth| <= 1e-10 for the models the model dialog accepts; at whole
// lags j / rate the values are the discrete model's autocorrelations. Returns false, with R
// unspecified, when alpha has a root on the unit circle to rounding or the integrals do not
// come out finite with gamma(0) > 0.
bool computeSampledAutocorrelations(const ArmaModel& specified, std::int16_t rate,
                                    std::int16_t lastLag, RealVector& R);
// gamma(j step), j = 0..lastLag (lastLag in 1..kMaxOrdinate), for any real step > 0: the
// same integrals times varEpsilon / pi (so gamma(0) is the process's variance; a
// contamination plays no part), each within 1e-9 gamma(0) for the models the model dialog
// accepts and lags up to 51. Returns false, gamma unspecified, as above.
bool computeAutocovariancesAtLags(const ArmaModel& model, double step, std::int16_t lastLag,
                                  OrdinateVector& gamma);

}  // namespace kaldervine
