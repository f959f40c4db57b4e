// At one observation per unit of time the sampled process is the specified ARMA process
// itself, and with a contamination an ARMA process too: its own model, the likelihood fit's
// global minimum wherever the orders asked for hold it.
#pragma once

#include "numerics/fit/whittle_parametrisation.h"
#include "numerics/quadrature/whittle_quadrature.h"

namespace kaldervine {

// The model of the sampled process and its innovation variance, in the fit's units (Q, a
// fraction of gamma(0)). Q of a model is the mean over the band of F h, F = f / m + c (m the
// mean of f, c the contamination fraction, h = |alpha|^2 / |mu|^2); at rate 1
//   F = S / |a|^2,  S = |b|^2 / m + c |a|^2,
// a and b the specified operators. S is a positive trigonometric polynomial where c > 0, and
// S = variance |psi|^2 with psi of degree max(P, Q) its minimum-phase factor, so that
// (alpha, mu) = (a, psi) gives F h = variance at every frequency. By Szego's theorem no
// stationary, invertible model has a lower Q: the mean of F h is at least the exponential of
// the mean of log F h, and that is the variance (Jensen: the mean of log |c(e^iw)|^2 vanishes
// for every operator c with c(0) = 1 and no root outside the circle).
struct SampledProcessModel {
    WhittleModel model;  // alpha = a (0..P), mu = psi (0..n), alpha(0) = mu(0) = 1
    long double variance = 0.0L;
};

// The sampled process's own model for `densityMean` = m, the mean of f over u in [0, pi] (the
// fit's integral of f over pi). False at rates above 1 (the sampled spectrum then vanishes on
// part of the band: no finite model attains its innovation variance, 0 without contamination),
// where mu is not strictly invertible without contamination, and where the factor cannot be
// found to the accuracy of the polynomial's roots.
bool sampledProcessModel(const WhittleProcess& process, long double densityMean,
                         SampledProcessModel& own);

}  // namespace kaldervine
