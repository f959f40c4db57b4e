// Models and vectors for the numerical tests, written as the lists of their coefficients.
#pragma once

#include <initializer_list>

#include "records/arma_model.h"

namespace kaldervine::testing {

// values at start, start + 1, ...; zeros elsewhere.
inline RealVector realVector(std::initializer_list<double> values, int start = 0) {
    RealVector v{};
    for (double value : values) v[start++] = value;
    return v;
}

// alpha(0..p), mu(0..q), varEpsilon 1; p and q from the list lengths.
inline ArmaModel makeModel(std::initializer_list<double> alpha, std::initializer_list<double> mu) {
    ArmaModel model;
    model.alpha = realVector(alpha);
    model.arOrder = static_cast<std::int16_t>(alpha.size() - 1);
    model.mu = realVector(mu);
    model.maOrder = static_cast<std::int16_t>(mu.size() - 1);
    model.varEpsilon = 1.0;
    return model;
}

}  // namespace kaldervine::testing
