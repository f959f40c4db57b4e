// The continuous-time autocorrelation function of a band-limited process, from its spectral
// ordinates S(0..M) at the frequencies k pi / M, by the trapezoidal rule, and the curves that
// are drawn, from the exact integrals of sampled_autocorrelation.h.
#pragma once

#include <cstdint>

#include "records/arma_model.h"
#include "records/plot_scale.h"

namespace kaldervine {

// R(j) = autocorrelation at lag j step, j = 0..M (step in the model's units of time, M up to
// kMaxOrdinate) of the model's band-limited process, from the exact integrals of its rational
// spectrum (sampled_autocorrelation.h), within 1e-8: the curves that are drawn. A
// contaminated model's white noise, flat over the band, adds noiseVariance sin(pi tau) /
// (pi tau) to its autocovariance at lag tau. False, R unspecified, where the integrals fail.
bool exactContinuousAutocorrelation(const ArmaModel& model, double step, std::int16_t M,
                                    OrdinateVector& R);
// R(j) = autocorrelation at lag j step, j = 0..M (step in the spectrum's units of time), by
// the trapezoidal rule on the ordinates: exact only for smooth spectra.
void continuousAutocorrelation(double step, std::int16_t M, const OrdinateVector& S,
                               OrdinateVector& R);
// R(j) = autocorrelation at lag j / rate, j = 0..N.
void sampleAutocorrelations(const OrdinateVector& S, std::int16_t M, std::int16_t rate,
                            std::int16_t N, RealVector& R);

}  // namespace kaldervine
