// The sampled process's own model at rate 1 against its innovation variance by Szego's formula,
// exp((1/pi) int_0^pi log(f(u) / m + c) du) with m = (1/pi) int_0^pi f(u) du, both by mpmath's
// quad at 40 digits, split at the poles' and zeros' arguments (the coefficients as
// testing::operatorOfRootPairs makes them, in double).
#include "numerics/fit/sampled_process_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/fit/estimate_validity.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::modelOfRootPairs;

struct OwnModelCase {
    const char* name;
    ArmaModel process;
    double contamination;
    long double densityMean;  // m
    long double variance;     // the innovation variance, Szego's formula
};

std::vector<OwnModelCase> ownModelCases() {
    const ArmaModel ar2 = modelOfRootPairs({{0.5, 30}}, {});
    const ArmaModel arma22 = modelOfRootPairs({{0.9, 30}}, {{0.8, 120}});
    const ArmaModel ar8 = modelOfRootPairs({{0.9, 20}, {0.92, 60}, {0.94, 100}, {0.95, 140}}, {});
    const ArmaModel sharp = modelOfRootPairs({{0.999, 30}}, {});
    return {
        {"AR(2) 0.5", ar2, 0.0, 2.051282051282051062643L, 0.4875000000000000521438L},
        {"AR(2) 0.5, c = 0.05", ar2, 0.05, 2.051282051282051062643L, 0.5729550129159882308532L},
        {"AR(2) 0.5, c = 0.9", ar2, 0.9, 2.051282051282051062643L, 1.640413143489095824142L},
        {"ARMA(2, 2)", arma22, 0.0, 56.19579113551749405033L, 0.0177949269828495890106L},
        {"ARMA(2, 2), c = 0.3", arma22, 0.3, 56.19579113551749405033L, 0.594528448689531833961L},
        {"AR(8), c = 0.3", ar8, 0.3, 2.247502179884565327016L, 0.9764735708131420042322L},
        {"AR(2) 0.999, c = 0.05", sharp, 0.05, 1001.498243125101601707L,
         0.06566084832605909582983L},
    };
}

// The variance to rounding, and the factor invertible and of the degree max(p, q) (q alone
// without contamination), with the process's own autoregressive operator.
TEST(SampledProcessModel, IsTheInnovationVarianceBySzegosFormula) {
    for (const OwnModelCase& c : ownModelCases()) {
        WhittleProcess process;
        describeWhittleProcess(c.process, 1, c.contamination, process);
        SampledProcessModel own;
        ASSERT_TRUE(sampledProcessModel(process, c.densityMean, own)) << c.name;
        EXPECT_LT(std::fabs(own.variance - c.variance) / c.variance, 1e-14L) << c.name;
        const int n = c.contamination > 0.0 ? std::max(c.process.arOrder, c.process.maOrder)
                                            : c.process.maOrder;
        EXPECT_EQ(own.model.maOrder, n) << c.name;
        EXPECT_TRUE(operatorInvertible(own.model.mu, own.model.maOrder)) << c.name;
        EXPECT_EQ(own.model.arOrder, c.process.arOrder) << c.name;
        for (int i = 0; i <= c.process.arOrder; ++i)
            EXPECT_EQ(own.model.alpha[i], c.process.alpha[i]) << c.name;
    }
}

// Above rate 1 the sampled spectrum vanishes on part of the band, and no finite model is the
// process; a moving average that is not invertible is another model's spectrum (its factor
// has the roots reflected), left to the search.
TEST(SampledProcessModel, NoneAboveRateOneNorForANonInvertibleMovingAverage) {
    WhittleProcess process;
    SampledProcessModel own;
    describeWhittleProcess(modelOfRootPairs({{0.5, 30}}, {}), 2, 0.3, process);
    EXPECT_FALSE(sampledProcessModel(process, 1.0L, own));
    describeWhittleProcess(testing::makeModel({1.0, -0.5}, {1.0, 2.0}), 1, 0.0, process);
    EXPECT_FALSE(sampledProcessModel(process, 1.0L, own));
}

}  // namespace
}  // namespace kaldervine
