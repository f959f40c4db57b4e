// The exact sampled autocorrelations against references at 50 digits, against the discrete
// model's autocorrelations at whole lags, and against the closed form of white noise.
#include "numerics/process/sampled_autocorrelation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "numerics/process/autocovariance.h"
#include "support/model_fixtures.h"

namespace kaldervine {
namespace {

using testing::makeModel;

constexpr double kExact = 1e-10;  // the accuracy promised for every model the dialog accepts
constexpr std::array<int, 3> kLags = {1, 3, 17};  // j of R(j / r)

struct ReferenceModel {
    const char* what;
    std::vector<double> alpha, mu;
    // rho[r - 1] = R(j / r) for j = 1, 3, 17.
    std::array<std::array<double, 3>, 8> rho;
    double tolerance = kExact;
};

ArmaModel modelOf(const ReferenceModel& m) {
    ArmaModel model;
    model.arOrder = static_cast<std::int16_t>(m.alpha.size() - 1);
    model.maOrder = static_cast<std::int16_t>(m.mu.size() - 1);
    for (std::size_t i = 0; i < m.alpha.size(); ++i) model.alpha[i] = m.alpha[i];
    for (std::size_t i = 0; i < m.mu.size(); ++i) model.mu[i] = m.mu[i];
    return model;
}

// References: tools/sampled_autocorrelation_reference.py, mpmath's tanh-sinh quadrature of
// 2 |mu|^2 / |alpha|^2 cos(w j / r) over 0..pi at 50 digits, split and graded at the pole
// arguments, with the coefficients as the 64-bit values written here.
const ReferenceModel kReferences[] = {
    {"smooth AR(2), 0.5 at 60 degrees",
     {1.0, -0.5000000000000001, 0.25},
     {1.0},
     {{{0.40000000000000009, -0.12499999999999998, 1.525878906249982e-6},
       {0.80707305597485681, 0.080354993197818291, 0.0075808145115543833},
       {0.91003829565756133, 0.40000000000000009, 0.0040324075637650599},
       {0.94853449458099743, 0.6097674263815702, -0.018250633768031675},
       {0.96680302740705644, 0.73247281367103913, -0.1211206742495775},
       {0.97684813970050688, 0.80707305597485681, -0.11669324634474341},
       {0.9829467034488758, 0.85497804610578098, -0.088379357546377185},
       {0.98692176803459954, 0.88730139814507125, -0.063986191491812823}}}},
    {"AR(2), 0.99 at 179 degrees",
     {1.0, 1.9796984364096546, 0.9801},
     {1.0},
     {{{-0.99979720034829282, -0.99820741194505622, -0.94800919187007584},
       {0.0077566090917133878, -0.023254516503508258, 0.12992531145717252},
       {0.50446719431741838, -0.99979720034829282, 0.42128731144334197},
       {0.7098403431363231, -0.69879975106053742, 0.75100162535017905},
       {0.81083423075573467, -0.30014235066962292, -0.35832245035449455},
       {0.8673133765525032, 0.0077566090917133878, -0.8427088522206674},
       {0.90192676478506878, 0.22899460020223803, 0.25892928398875651},
       {0.92461873676337104, 0.38804731889721296, 0.93564223596381267}}}},
    {"AR(2), 0.999 at 30 degrees",
     {1.0, -1.7303187567613085, 0.998001},
     {1.0},
     {{{0.86602497033850759, 0.0017277232790594254, -0.85056831865913221},
       {0.96591130425049467, 0.70725812425423977, -0.25828435766830189},
       {0.98479991054928231, 0.86602497033850759, -0.97894435383113587},
       {0.99144016728665545, 0.92386143988386089, -0.60480579843005596},
       {0.99451880632504535, 0.95103901015407796, -0.20552227759912528},
       {0.99619252072189976, 0.96591130425049467, 0.088634107648223365},
       {0.99720218316531663, 0.97491616139825538, 0.29569982223933395},
       {0.99785768037835781, 0.98077573555700109, 0.44290377349123684}}}},
    {"AR(2), 0.9999 at 120 degrees",
     {1.0, 0.9998999999999996, 0.9998000100000001},
     {1.0},
     {{{-0.49999999749974975, 0.99970002999900011, -0.49910076209640388},
       {0.49998027243243997, -0.99988793853989623, 0.49963583522106053},
       {0.76603340740628519, -0.49999999749974975, 0.76563425023910724},
       {0.86601871856823973, -2.2551677011420534e-5, -0.86567251473650434},
       {0.91354103399874979, 0.30899389317459975, 0.6688383370988911},
       {0.9396894933974963, 0.49998027243243997, 0.93945923116119542},
       {0.95557048339499169, 0.62347356516811276, 0.36533427697965582},
       {0.96592403587285473, 0.70709344854965131, -0.25869626141936695}}}},
    {"AR(1), a peak at 0: phi 0.999",
     {1.0, -0.999},
     {1.0},
     {{{0.999, 0.997002999, 0.98313532237382434},
       {0.99968165595124182, 0.99840877983181555, 0.99155041326288352},
       {0.99985170098649756, 0.999, 0.99432256181439882},
       {0.99991518472939623, 0.99935405432104752, 0.99578272794657588},
       {0.99994529792530836, 0.99955813871081823, 0.996561209700368},
       {0.99996185269729619, 0.99968165595124182, 0.99719591672804236},
       {0.99997190233922417, 0.99976082164222801, 0.99763283544682866},
       {0.99997845231849947, 0.99981418533394674, 0.99790251197265943}}}},
    {"ARMA(3, 3), zeros near the circle",
     {1.0, -2.14350288425444, 1.9773023074035523, -0.722},
     {1.0, 1.3269490589785267, 1.3380110777989562, 0.9780409800000001},
     {{{0.83422830030216079, -0.012788623497186509, 0.21885496519505844},
       {0.95705627595766973, 0.64857641724278569, 0.43593083854119396},
       {0.98078798936046942, 0.83422830030216079, -0.090147295009800958},
       {0.9891683546813652, 0.9047969206317003, -0.28616366326102232},
       {0.99306036272685255, 0.93848240264260243, -0.1454303904528989},
       {0.99517801979718516, 0.95705627595766973, 0.052292077138755969},
       {0.9964560852222002, 0.96835026782964224, 0.22732183001043757},
       {0.99728607616950653, 0.9757187422902327, 0.36743329958293295}}}},
    // Held to kExact like the rest although its coefficients sum to 1.5^25 = 25251 in modulus
    // against a gain of 0.5^25 = 3e-8 at the peak: the gain there cancels to about 1e-10
    // relative unless compensated (plain Horner's rule misses lag 17 at rate 1 by 1.2e-10).
    {"AR(25), (1 - 0.5 z)^25",
     {1.0,
      -12.5,
      75.0,
      -287.5,
      790.625,
      -1660.3125,
      2767.1875,
      -3755.46875,
      4224.90234375,
      -3990.185546875,
      3192.1484375,
      -2176.46484375,
      1269.6044921875,
      -634.80224609375,
      272.05810546875,
      -99.754638671875,
      31.173324584960938,
      -8.251762390136719,
      1.8337249755859375,
      -0.33779144287109375,
      0.05066871643066406,
      -0.006031990051269531,
      0.0005483627319335938,
      -3.5762786865234375e-05,
      1.4901161193847656e-06,
      -2.9802322387695312e-08},
     {1.0},
     {{{0.99466558045600184, 0.9530500728624291, 0.22474035970804815},
       {0.99866358738580249, 0.98803950666893225, 0.68186767094272418},
       {0.99940580734498953, 0.99466558045600184, 0.84277212530141875},
       {0.99966572103952495, 0.99699570612886923, 0.90810465466992299},
       {0.99978604795774339, 0.99807615957462977, 0.94012211937701252},
       {0.99985141709708751, 0.99866358738580249, 0.95800851262960573},
       {0.99989083479341358, 0.99901796311499391, 0.96896562848372083},
       {0.99991641926687947, 0.9992480371933994, 0.97614750361455216}}}},
    {"ARMA(20, 4), ten pairs of 0.97",
     {1.0,
      -1.0258578062967356,
      1.0781402739488284,
      -1.0648432260120995,
      1.0733170861717092,
      -1.0491200503074758,
      1.041512897154682,
      -1.0117822619939147,
      0.9959107006134573,
      -0.9626160059594326,
      0.9418165263400873,
      -0.9057254000072419,
      0.8816725826550886,
      -0.8427862993247501,
      0.8162788169136483,
      -0.773646437105965,
      0.7447128611661196,
      -0.695168287748885,
      0.6622516022183287,
      -0.5928958143388317,
      0.5437943429267472},
     {1.0, 0.05533753355453608, -0.8937373222861966, -0.22018037137886393, 0.5184000000000001},
     {{{0.21103259574247218, -0.29234885275526412, -0.096443294850084681},
       {0.76854719347049563, -0.35695514186414712, -0.0018704395865941327},
       {0.89405206086005332, 0.21103259574247218, 0.0216918701002838},
       {0.93978627246599868, 0.51274407115232946, 0.21567728159653555},
       {0.96127881763359936, 0.67441400120842689, -0.035116066592140317},
       {0.97304048506668404, 0.76854719347049563, -0.40323041040535525},
       {0.98016202459755472, 0.82753951710755776, -0.61565091188811227},
       {0.98479613412815548, 0.86674722177567978, -0.66721958816698286}}}},
};

TEST(ComputeSampledAutocorrelations, MatchHighPrecisionQuadrature) {
    for (const ReferenceModel& m : kReferences) {
        const ArmaModel model = modelOf(m);
        for (std::int16_t rate = 1; rate <= 8; ++rate) {
            RealVector R{};
            ASSERT_TRUE(computeSampledAutocorrelations(model, rate, 17, R)) << m.what;
            EXPECT_EQ(R[0], 1.0);
            for (std::size_t k = 0; k < kLags.size(); ++k) {
                EXPECT_NEAR(R[kLags[k]], m.rho[rate - 1][k], m.tolerance)
                    << m.what << ", rate " << rate << ", j " << kLags[k];
            }
        }
    }
}

// At whole lags j / rate = k the samples are the discrete model's autocorrelations, whatever
// the rate, and over more than one pass of lags (17 a pass).
TEST(ComputeSampledAutocorrelations, WholeLagsAreTheDiscreteAutocorrelations) {
    const ArmaModel models[] = {makeModel({1, -0.5}, {1}), makeModel({1, -1.2, 0.5}, {1, 0.3}),
                                makeModel({1, -1.7303187567613085, 0.998001}, {1}),
                                makeModel({1, 1.9796984364096546, 0.9801}, {1, -0.9}),
                                makeModel({1}, {1, 0.5, -0.25})};
    for (ArmaModel model : models) {
        ASSERT_TRUE(computeAutocovariances(model, 40));
        computeAutocorrelations(model, 40);
        for (std::int16_t rate : {1, 3, 8}) {
            RealVector R{};
            const auto last = static_cast<std::int16_t>(rate == 1 ? 40 : 5 * rate);
            ASSERT_TRUE(computeSampledAutocorrelations(model, rate, last, R));
            for (int k = 0; k * rate <= last; ++k) {
                EXPECT_NEAR(R[k * rate], model.autocorrelations[k], kExact)
                    << model.alpha[1] << ", rate " << rate << ", lag " << k;
            }
        }
    }
}

// White noise: rho(tau) = sin(pi tau) / (pi tau), and only lags 0..lastLag are written.
TEST(ComputeSampledAutocorrelations, WhiteNoiseGivesTheSincFunction) {
    RealVector R{};
    R.fill(-9.0);
    ASSERT_TRUE(computeSampledAutocorrelations(makeModel({1}, {1}), 3, 20, R));
    for (int j = 1; j <= 20; ++j) {
        const double tau = j / 3.0;
        EXPECT_NEAR(R[j], std::sin(std::numbers::pi * tau) / (std::numbers::pi * tau), 1e-13) << j;
    }
    EXPECT_EQ(R[21], -9.0);
}

// A root on the unit circle leaves no finite spectrum to integrate.
TEST(ComputeSampledAutocorrelations, FailsForAUnitRoot) {
    RealVector R{};
    EXPECT_FALSE(computeSampledAutocorrelations(makeModel({1, -1}, {1}), 2, 5, R));
}

// The drawn curves' autocovariances: (1 - 0.5 z)^25 multiplied out, a 25-fold pole whose
// gains only the compensated evaluation keeps.
ArmaModel twentyFiveFoldPole() {
    ArmaModel model = makeModel({1}, {1});
    model.arOrder = 25;
    for (int k = 1; k <= 25; ++k) model.alpha[k] = model.alpha[k - 1] * -0.5 * (26 - k) / k;
    return model;
}

// Twelve pairs of modulus 0.9999 at 7, 21, ..., 161 degrees and a real pole -0.9999,
// multiplied out: its gains are evaluated in extended precision.
ArmaModel twelvePairsAtTheCircle() {
    ArmaModel model = makeModel({1}, {1});
    const auto multiply = [&model](double b, double c) {
        model.arOrder = static_cast<std::int16_t>(model.arOrder + (c == 0.0 ? 1 : 2));
        for (int i = model.arOrder; i >= 1; --i)
            model.alpha[i] += b * model.alpha[i - 1] + (i >= 2 ? c * model.alpha[i - 2] : 0.0);
    };
    for (int k = 0; k < 12; ++k) {
        const double angle = (7.0 + 14.0 * k) * std::numbers::pi / 180.0;
        multiply(-2.0 * 0.9999 * std::cos(angle), 0.9999 * 0.9999);
    }
    multiply(0.9999, 0.0);
    return model;
}

// At whole lags 4 j / 4 = j the curve's autocovariances gamma(j / 4) are the discrete
// model's, solved from the linear system (in multiple precision where the extended solve
// does not settle them): held to the curves' 1e-9 of gamma(0), over lags up to 51 and for
// gains in double, in extended precision and compensated.
TEST(ComputeAutocovariancesAtLags, WholeLagsAreTheDiscreteAutocovariances) {
    const ArmaModel models[] = {makeModel({1, -1.2, 0.5}, {1, 0.3}),
                                makeModel({1, -1.7303187567613085, 0.998001}, {1}),
                                twelvePairsAtTheCircle(), twentyFiveFoldPole()};
    for (ArmaModel model : models) {
        model.varEpsilon = 2.0;
        ASSERT_TRUE(computeSettledAutocovariances(model, 51));
        OrdinateVector gamma{};
        ASSERT_TRUE(computeAutocovariancesAtLags(model, 0.25, 204, gamma));
        for (int k = 0; k <= 51; ++k) {
            EXPECT_NEAR(gamma[4 * k] / model.gamma[0], model.gamma[k] / model.gamma[0], 1e-9)
                << "order " << model.arOrder << ", lag " << k;
        }
    }
}

}  // namespace
}  // namespace kaldervine
