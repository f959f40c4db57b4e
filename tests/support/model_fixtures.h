// Models and vectors for the numerical tests, written as the lists of their coefficients.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>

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

// The operator with pairs of roots of the given moduli at the given arguments (degrees): the
// product of 1 - 2 r cos(theta) z + r^2 z^2; its order in `order`.
inline RealVector operatorOfRootPairs(std::initializer_list<std::pair<double, double>> roots,
                                      std::int16_t& order) {
    RealVector c{};
    c[0] = 1.0;
    order = 0;
    for (const auto& [r, degrees] : roots) {
        const double b1 = -2.0 * r * std::cos(degrees * std::numbers::pi / 180.0);
        const double b2 = r * r;
        for (int j = order + 2; j >= 1; --j) c[j] += b1 * c[j - 1] + (j >= 2 ? b2 * c[j - 2] : 0.0);
        order = static_cast<std::int16_t>(order + 2);
    }
    return c;
}

// The ARMA model of those pole and zero pairs, varEpsilon 1.
inline ArmaModel modelOfRootPairs(std::initializer_list<std::pair<double, double>> poles,
                                  std::initializer_list<std::pair<double, double>> zeros) {
    ArmaModel model;
    model.alpha = operatorOfRootPairs(poles, model.arOrder);
    model.mu = operatorOfRootPairs(zeros, model.maOrder);
    model.varEpsilon = 1.0;
    return model;
}

// Multiplies the AR operator by (1 - x z): a real pole at 1 / x, its root x in the auxiliary
// polynomial.
inline void multiplyRealPole(ArmaModel& model, double x) {
    model.arOrder = static_cast<std::int16_t>(model.arOrder + 1);
    for (int i = model.arOrder; i >= 1; --i) model.alpha[i] -= x * model.alpha[i - 1];
}

// One of the sharpest processes the model dialog takes: an AR(25) of twelve pole pairs of
// modulus 0.9999 at 7, 21, ..., 161 degrees and a real pole 0.9999.
inline ArmaModel sharpestAutoregression() {
    ArmaModel sharp = modelOfRootPairs({{0.9999, 7},
                                        {0.9999, 21},
                                        {0.9999, 35},
                                        {0.9999, 49},
                                        {0.9999, 63},
                                        {0.9999, 77},
                                        {0.9999, 91},
                                        {0.9999, 105},
                                        {0.9999, 119},
                                        {0.9999, 133},
                                        {0.9999, 147},
                                        {0.9999, 161}},
                                       {});
    multiplyRealPole(sharp, 0.9999);
    return sharp;
}

}  // namespace kaldervine::testing
