// Theoretical autocovariances and autocorrelations against known and closed forms.
#include "numerics/process/autocovariance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "records/number_notation.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

constexpr double kTight = 1e-13;

using testing::makeModel;

TEST(ComputeAutocovariances, KnownModels) {
    const struct {
        const char* name;
        ArmaModel model;
        std::vector<double> gamma;
    } cases[] = {
        {"white noise", makeModel({1}, {1}), {1, 0, 0, 0}},
        {"AR(1)", makeModel({1, -0.5}, {1}), {4.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 6, 1.0 / 12}},
        {"MA(1)", makeModel({1}, {1, 0.5}), {1.25, 0.5, 0, 0, 0}},
        {"alpha(0) divides", makeModel({2, -1}, {2}), {4.0 / 3, 2.0 / 3, 1.0 / 3}},
    };
    for (const auto& c : cases) {
        ArmaModel model = c.model;
        ASSERT_TRUE(computeAutocovariances(model, 10)) << c.name;
        for (std::size_t i = 0; i < c.gamma.size(); ++i) {
            EXPECT_NEAR(model.gamma[i], c.gamma[i], kTight) << c.name << " lag " << i;
        }
    }
}

// gamma(0) = s (1 + 2 phi theta + theta^2) / (1 - phi^2), gamma(1) = s (1 + phi theta)
// (phi + theta) / (1 - phi^2), gamma(k) = phi gamma(k - 1).
TEST(ComputeAutocovariances, ArmaOneOneMatchesClosedForm) {
    const struct {
        double phi, theta, s;
    } cases[] = {{0.5, 0.4, 1}, {-0.8, 0.3, 2.5}, {0.95, -0.9, 0.1}, {0.2, 1.5, 1}};
    for (const auto& c : cases) {
        ArmaModel model = makeModel({1, -c.phi}, {1, c.theta});
        model.varEpsilon = c.s;
        ASSERT_TRUE(computeAutocovariances(model, 20));
        double expected = c.s * (1 + c.phi * c.theta) * (c.phi + c.theta) / (1 - c.phi * c.phi);
        const double scale =
            c.s * (1 + 2 * c.phi * c.theta + c.theta * c.theta) / (1 - c.phi * c.phi);
        EXPECT_NEAR(model.gamma[0], scale, 1e-12 * scale) << c.phi << " " << c.theta;
        for (int k = 1; k <= 20; ++k) {
            EXPECT_NEAR(model.gamma[k], expected, 1e-12 * scale) << c.phi << " lag " << k;
            expected *= c.phi;
        }
    }
}

ArmaModel modelOf(const std::vector<double>& alpha, const std::vector<double>& mu) {
    ArmaModel model;
    for (std::size_t i = 0; i < alpha.size(); ++i) model.alpha[i] = alpha[i];
    for (std::size_t i = 0; i < mu.size(); ++i) model.mu[i] = mu[i];
    model.arOrder = static_cast<std::int16_t>(alpha.size() - 1);
    model.maOrder = static_cast<std::int16_t>(mu.size() - 1);
    model.varEpsilon = 1.0;
    return model;
}

// gamma(0..3) of models as stored (their 64-bit coefficients), against the exact solutions
// of the same systems in rational arithmetic, rounded to 25 digits, each gamma(0) checked by
// mpmath quadrature of the spectrum at 50 digits (tools/autocovariance_reference.py prints
// this table). Every digit the listings print must be that of the exact value, and the error
// bound must cover the actual error.
TEST(ComputeAutocovariances, EveryPrintedDigitOfExactSolutions) {
    const struct {
        const char* name;
        std::vector<double> alpha, mu;
        std::array<long double, 4> gamma;
    } cases[] = {
        // smooth AR(1): quadrature of the spectrum agrees with gamma(0) to 0.0e+00
        {"smooth AR(1)",
         {1.0, -0.5},
         {1.0},
         {1.333333333333333333333333L, 0.6666666666666666666666667L, 0.3333333333333333333333333L,
          0.1666666666666666666666667L}},
        // smooth ARMA(2, 2): quadrature of the spectrum agrees with gamma(0) to 0.0e+00
        {"smooth ARMA(2, 2)",
         {1.0, -0.5000000000000001, 0.25},
         {1.0, 0.2999999999999999, 0.09},
         {1.715174603174603184120043L, 0.9836698412698413253555092L, 0.1530412698412699725263654L,
          -0.1693968253968253280847005L}},
        // MA(3): quadrature of the spectrum agrees with gamma(0) to 0.0e+00
        {"MA(3)",
         {1.0},
         {1.0, -0.7999999999999999, -0.13000000000000003, 0.13999999999999999},
         {1.676499999999999897748459L, -0.7141999999999999189204125L, -0.2420000000000000113242749L,
          0.1399999999999999855671007L}},
        // peak near 0, AR(2): quadrature of the spectrum agrees with gamma(0) to 0.0e+00
        {"peak near 0, AR(2)",
         {1.0, -1.9796984364096546, 0.9801},
         {1.0},
         {62575.8329129768682843767L, 62563.14255585683019267475L, 62525.58165669546132186813L,
          62463.66022236890799513414L}},
        // peak near pi, AR(2): quadrature of the spectrum agrees with gamma(0) to 3.1e-50
        {"peak near pi, AR(2)",
         {1.0, 1.9796984364096546, 0.9801},
         {1.0},
         {62575.8329129768682843767L, -62563.14255585683019267475L, 62525.58165669546132186813L,
          -62463.66022236890799513414L}},
        // real pole near -1, ARMA(1, 1): quadrature of the spectrum agrees with gamma(0) to 6.4e-49
        {"real pole near -1, ARMA(1, 1)",
         {1.0, 0.999},
         {1.0, 0.5},
         {125.5627813906952366517845L, -124.9372186093045413036106L, 124.8122813906952366513404L,
          -124.6874691093045413038335L}},
        // crowded peak, AR(8): quadrature of the spectrum agrees with gamma(0) to 0.0e+00
        {"crowded peak, AR(8)",
         {1.0, -7.073306187560381, 22.001851189695092, -39.30613643306544, 44.10872805867713,
          -31.837970510783006, 14.435414565558949, -3.759044913623277, 0.43046721000000016},
         {1.0},
         {17206669432.46725663151526L, 17029983739.13164161406767L, 16505466184.24910201741813L,
          15649519853.00479540109474L}},
        // sharp peak, ARMA(4, 3): quadrature of the spectrum agrees with gamma(0) to 2.0e-51
        {"sharp peak, ARMA(4, 3)",
         {1.0, -0.6859292911256334, 0.4802494962120571, -0.0068253526515605345, 0.4705959999999998},
         {1.0, -0.5000000000000001, 0.36000000000000004, -0.18},
         {5.290737920804187655803354L, 3.163579255760101077438532L, -0.01547486398293099839305158L,
          -3.16257859763498764357005L}},
        // AR(25), twelve pairs and a real pole: quadrature of the spectrum agrees with gamma(0)
        // to 2.4e-51
        {"AR(25), twelve pairs and a real pole",
         {1.0,
          -1.0207201972053022,
          1.0996091000967476,
          -1.1646550248028023,
          1.2090091139297827,
          -1.2330129681704942,
          1.2384263223279321,
          -1.2272926578542689,
          1.2016467457653766,
          -1.1634295542608895,
          1.1144629090641607,
          -1.056442501414128,
          0.9909362577348224,
          -0.9193836898393635,
          0.8430945724612562,
          -0.7632460281496374,
          0.6808769864304585,
          -0.5968782460720214,
          0.5119747094318392,
          -0.42669270882562893,
          0.3412966635943425,
          -0.25565606957607034,
          0.16893101776305774,
          -0.0786787863400511,
          -0.02262538614862003,
          0.17519341460326335},
         {1.0},
         {2.205109524795334313608948L, 1.034744553749351699337719L, -0.08046455927604962355942911L,
          0.0110736767241742772054883L}},
        // ARMA(12, 25): quadrature of the spectrum agrees with gamma(0) to 0.0e+00
        {"ARMA(12, 25)",
         {1.0, -2.220446049250313e-16, -3.3306690738754696e-16, -1.5543122344752192e-15,
          1.3322676295501878e-15, 1.1934897514720433e-15, -3.885780586188048e-16,
          -4.163336342344337e-16, 1.1379786002407855e-15, 3.3306690738754696e-16,
          1.6653345369377348e-16, 0.0, 0.28242953648100017},
         {1.0,
          0.23468977066977065,
          -0.017460355771478614,
          0.09901582806923945,
          0.023085569970447688,
          0.043911189425776015,
          0.015610656345263162,
          0.022987268195940838,
          0.009748875327366416,
          0.013169733504012945,
          0.006140839342468565,
          0.008045959237874573,
          0.003962031285308028,
          0.005195354780001447,
          0.0026337072074807894,
          0.003548252984862146,
          0.0018143417678976761,
          0.002590852016213097,
          0.0013083516788201593,
          0.0020822768676630977,
          0.0010087875707890546,
          0.0020018280622272956,
          0.000881189940768041,
          0.003450895600882753,
          0.003538772239864563,
          -0.0014167099448608952},
         {1.158560045688066076908539L, 0.2495153104775345395923498L, 0.00906638710940151661987099L,
          0.1102201801201376134175016L}},
    };
    for (const auto& c : cases) {
        ArmaModel model = modelOf(c.alpha, c.mu);
        RealVector bounds{};
        ASSERT_TRUE(computeAutocovariances(model, 3, bounds)) << c.name;
        for (int i = 0; i <= 3; ++i) {
            const long double exact = c.gamma[static_cast<std::size_t>(i)];
            const double error = static_cast<double>(std::fabs(model.gamma[i] - exact));
            const double lastDecimal = std::pow(10.0, -varianceDecimals(model.gamma[i]));
            EXPECT_LE(error, 0.1 * lastDecimal) << c.name << " lag " << i;
            // The reference itself is held in long double, to within half its spacing.
            const double referenceRounding =
                static_cast<double>(std::fabs(exact) * std::numeric_limits<long double>::epsilon());
            EXPECT_LE(error, bounds[i] + referenceRounding) << c.name << " lag " << i;
            EXPECT_EQ(varianceText(model.gamma[i], 8), varianceText(static_cast<double>(exact), 8))
                << c.name << " lag " << i;
        }
        EXPECT_TRUE(autocovariancesTrusted(model, 3)) << c.name;
    }
}

TEST(ComputeAutocovariances, FewerLagsThanOrderStillWritesWholeSystem) {
    ArmaModel model = makeModel({1}, {1, 0.5, 0.4, 0.3, 0.2, 0.1});
    model.gamma.fill(-7.0);
    ASSERT_TRUE(computeAutocovariances(model, 2));
    const double expected[] = {1.55,
                               0.5 + 0.2 + 0.12 + 0.06 + 0.02,
                               0.4 + 0.15 + 0.08 + 0.03,
                               0.3 + 0.1 + 0.04,
                               0.2 + 0.05,
                               0.1};
    for (int i = 0; i <= 5; ++i) EXPECT_NEAR(model.gamma[i], expected[i], kTight) << i;
    EXPECT_EQ(model.gamma[6], -7.0);
}

TEST(ComputeAutocovariances, SingularSystemFailsAndKeepsGamma) {
    const struct {
        const char* name;
        ArmaModel model;
    } cases[] = {
        {"unit root", makeModel({1, -1}, {1})},
        {"alpha(0) = 0", makeModel({0}, {1})},
    };
    for (const auto& c : cases) {
        ArmaModel model = c.model;
        model.gamma.fill(-7.0);
        EXPECT_FALSE(computeAutocovariances(model, 5)) << c.name;
        EXPECT_EQ(model.gamma[0], -7.0) << c.name;
    }
}

TEST(ComputeAutocorrelations, SmallestNeverAboveZero) {
    const struct { double alpha1, smallest; } cases[] = {{-0.5, 0.0}, {0.5, -0.5}};
    for (const auto& c : cases) {
        ArmaModel model = makeModel({1, c.alpha1}, {1});
        ASSERT_TRUE(computeAutocovariances(model, 10));
        EXPECT_NEAR(computeAutocorrelations(model, 10), c.smallest, kTight) << c.alpha1;
        EXPECT_EQ(model.autocorrelations[0], 1.0);
        EXPECT_NEAR(model.autocorrelations[2], 0.25, kTight);
        EXPECT_NEAR(model.autocorrelations[1], -c.alpha1, kTight);
    }
}

}  // namespace
}  // namespace kaldervine
