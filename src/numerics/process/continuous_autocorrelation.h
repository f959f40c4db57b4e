// The continuous-time autocorrelation function of a band-limited process, from its spectral
// ordinates S(0..M) at the frequencies k pi / M, by the trapezoidal rule: the curves that are
// drawn. The estimation's data are the exact integrals of sampled_autocorrelation.h.
#pragma once

#include <cstdint>

#include "records/arma_model.h"
#include "records/plot_scale.h"

namespace kaldervine {

// R(j) = autocorrelation at lag j step, j = 0..M (step in the spectrum's units of time).
void continuousAutocorrelation(double step, std::int16_t M, const OrdinateVector& S,
                               OrdinateVector& R);
// R(j) = autocorrelation at lag j / rate, j = 0..N.
void sampleAutocorrelations(const OrdinateVector& S, std::int16_t M, std::int16_t rate,
                            std::int16_t N, RealVector& R);

}  // namespace kaldervine
