// Partial autocorrelations through tanh and the Levinson-Durbin recursions between them and
// the coefficients of an operator; the Jacobian by differentiating the step-up recursion.
#include "numerics/whittle_parametrisation.h"

#include <algorithm>
#include <cmath>

namespace kaldervine {

void operatorFromAngles(std::int16_t n, const double* theta, RealVector& c,
                        OperatorJacobian& jacobian) {
    c.fill(0.0);
    c[0] = 1.0;
    for (auto& row : jacobian) row.fill(0.0);
    for (int k = 1; k <= n; ++k) {
        const double kappa = std::tanh(theta[k - 1]);
        const double dKappa = 1.0 - kappa * kappa;
        const RealVector previous = c;
        const OperatorJacobian previousJacobian = jacobian;
        // c_k(j) = c_{k-1}(j) + kappa c_{k-1}(k - j), j = 1..k, with c_{k-1}(k) = 0.
        for (int j = 1; j <= k; ++j) {
            c[j] = previous[j] + kappa * previous[k - j];
            for (int i = 1; i < k; ++i) {
                jacobian[j][i] = previousJacobian[j][i] + kappa * previousJacobian[k - j][i];
            }
            jacobian[j][k] = dKappa * previous[k - j];
        }
    }
}

bool anglesFromOperator(std::int16_t n, const RealVector& c, double* theta) {
    RealVector current = c;
    for (int k = n; k >= 1; --k) {
        const double kappa = current[k];
        if (!(std::fabs(kappa) < 1.0)) return false;
        theta[k - 1] = std::clamp(std::atanh(kappa), -kMaxWhittleAngle, kMaxWhittleAngle);
        const RealVector next = current;
        const double scale = 1.0 - kappa * kappa;
        for (int j = 1; j < k; ++j) current[j] = (next[j] - kappa * next[k - j]) / scale;
        current[k] = 0.0;
    }
    return true;
}

}  // namespace kaldervine
