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

// Absolute, for the tests whose expected values stay below 2; the ones with larger covariances
// scale their tolerance by gamma(0) or by the place of a digit.
constexpr double kTight = 1e-13;

using testing::makeModel;

// The expected values follow by hand. AR(1) with phi = 0.5 has gamma(0) = 1 / (1 - 0.25) = 4/3,
// and each later lag is half the one before. MA(1) has 1 + 0.5^2 = 1.25, then 0.5, then zero,
// because values more than one step apart share no shock. Coefficients {2, -1} over {2} reduce to
// {1, -0.5} over {1} once divided by alpha(0), so they must give the AR(1) values.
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
        // The table is const and the call writes its result into model.gamma, so each case works
        // on a copy.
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
    // For phi = 0.5, theta = 0.4, s = 1 the formulas give gamma(0) = 1.56 / 0.75 = 2.08, gamma(1)
    // = 1.2 * 0.9 / 0.75 = 1.44 and gamma(2) = 0.72. Only phi has to stay below 1 in modulus for
    // these to exist, so theta = 1.5 is a valid case. The negative phi makes the sign alternate
    // from lag to lag.
    const struct {
        double phi, theta, s;
    } cases[] = {{0.5, 0.4, 1}, {-0.8, 0.3, 2.5}, {0.95, -0.9, 0.1}, {0.2, 1.5, 1}};
    for (const auto& c : cases) {
        // The autoregressive coefficients carry the sign of the operator 1 - phi z, hence -phi,
        // while theta enters mu with its own sign.
        ArmaModel model = makeModel({1, -c.phi}, {1, c.theta});
        model.varEpsilon = c.s;
        ASSERT_TRUE(computeAutocovariances(model, 20));
        // Starts as gamma(1), because the recursion gamma(k) = phi gamma(k - 1) does not hold from
        // gamma(0) to gamma(1) when theta is not zero.
        double expected = c.s * (1 + c.phi * c.theta) * (c.phi + c.theta) / (1 - c.phi * c.phi);
        // This is gamma(0), and the errors of all lags are measured against it. With phi = 0.2 and
        // theta = 1.5, gamma(20) is about 1.2e-13, so a tolerance relative to the lag itself would
        // shrink to about 1e-25.
        const double scale =
            c.s * (1 + 2 * c.phi * c.theta + c.theta * c.theta) / (1 - c.phi * c.phi);
        EXPECT_NEAR(model.gamma[0], scale, 1e-12 * scale) << c.phi << " " << c.theta;
        for (int k = 1; k <= 20; ++k) {
            EXPECT_NEAR(model.gamma[k], expected, 1e-12 * scale) << c.phi << " lag " << k;
            expected *= c.phi;
        }
    }
}

// Both lists begin with the coefficient at lag 0 and must not be empty: size() - 1 would wrap and
// the order become -1. varEpsilon is 1 because the reference tables hold for unit shock variance,
// and gamma scales in proportion to it.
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
    // Some rows can be checked against each other. The AR(2) pair near 0 and pi differs only in
    // the sign of alpha(1), which flips the sign of the odd lags and leaves the even ones:
    // 62563.14 against -62563.14 at lag 1. In the MA(3) row gamma(3) is the single product 1 *
    // 0.14.
    const struct {
        const char* name;
        // The tiny coefficients of some rows, such as -2.2e-16, belong to the model: the reference
        // was solved for these stored values, so setting them to zero would change the problem.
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
        // Receives one error bound per lag from the three-argument call; the bounds are compared
        // with the real errors below.
        RealVector bounds{};
        // Three lags are asked for although the orders reach 25; the solve still covers the whole
        // system, as the test with fewer lags than the order shows.
        ASSERT_TRUE(computeAutocovariances(model, 3, bounds)) << c.name;
        for (int i = 0; i <= 3; ++i) {
            const long double exact = c.gamma[static_cast<std::size_t>(i)];
            // The difference is formed in long double and narrowed afterwards. Rounding exact to
            // double first could hide or add an error of half a spacing, which is of the size
            // being measured.
            const double error = static_cast<double>(std::fabs(model.gamma[i] - exact));
            // The unit of the last decimal that varianceDecimals assigns to this value: with 3
            // decimals it is 0.001, and the error may then be at most 0.0001.
            const double lastDecimal = std::pow(10.0, -varianceDecimals(model.gamma[i]));
            EXPECT_LE(error, 0.1 * lastDecimal) << c.name << " lag " << i;
            // The reference itself is held in long double, to within half its spacing.
            const double referenceRounding =
                static_cast<double>(std::fabs(exact) * std::numeric_limits<long double>::epsilon());
            EXPECT_LE(error, bounds[i] + referenceRounding) << c.name << " lag " << i;
            // The tenth of a unit above does not settle the text by itself: a value lying close to
            // a rounding boundary can print differently after a much smaller error. Comparing the
            // two strings covers that case.
            EXPECT_EQ(varianceText(model.gamma[i], 8), varianceText(static_cast<double>(exact), 8))
                << c.name << " lag " << i;
        }
        EXPECT_TRUE(autocovariancesTrusted(model, 3)) << c.name;
    }
}

// Poles crowded at moduli near 1, where gamma(0) reaches 1e18 and the system's condition
// 1e30 and more: gamma(0..L) of the models as stored against the solutions of the same
// systems by mpmath.lu_solve at 150 digits, checked at 200 (written by
// tools/autocovariance_clustered_reference.py, 25 significant digits). Each value must be the
// 64-bit value nearest the exact one, its bound must cover its error, and the digits that
// certainSignificantDigits calls right must be right.
TEST(ComputeAutocovariances, ClusteredPolesEveryPrintedDigit) {
    // Multiplying out crowded factors is what makes these cases hard. (1 - 0.8 z)^12 has -12 * 0.8
    // = -9.6 at lag 1 and 0.8^12 = 0.0687 at lag 12; at z = 1 its terms, as large as 260, sum to
    // only 0.2^12, about 4e-9. A small change in one coefficient is therefore greatly magnified in
    // gamma, so coefficients and references belong together and must be regenerated as a pair.
    const struct {
        const char* name;
        std::vector<double> alpha, mu;
        // Its length sets the last lag requested, so rows may have different lengths: 14 values
        // for (1 - 0.8 z)^12 mean lags 0 to 13.
        std::vector<long double> gamma;
    } cases[] = {
        {"(1 - 0.95 z)^8, polar form",
         {1.0, -7.6000000000000005, 25.269999999999996, -48.01299999999999, 57.01543749999999,
          -43.33173249999999, 20.582572937499993, -5.586698368749998, 0.6634204312890623},
         {1.0},
         {3521152263809955677.105772L, 3520795827589737173.012424L, 3519726774764590630.305186L,
          3517945872466965692.866076L, 3515454398005005553.113988L, 3512254136997079304.389539L,
          3508347380766993824.764068L, 3503736923006712848.444946L, 3498426055715306436.386762L,
          3492418564424708927.600588L, 3485718722724669369.259783L, 3478331286101027554.07998L,
          3470261485103133795.446216L, 3461515017857844640.397246L, 3452098041949063630.792421L,
          3442017165683250353.852937L, 3431279438762687384.02035L,  3419892342389568961.33806L,
          3407863778825153680.290785L, 3395202060429303030.701056L, 3381915898206705936.885411L,
          3368014389886964713.828928L, 3353507007566488947.196908L, 3338403584940810150.862502L,
          3322714304156491675.801464L, 3306449682312265795.739212L, 3289620557639384249.132843L,
          3272238075391421326.119031L, 3254313673473921852.0674L,   3235859067844342547.272521L,
          3216886237712697021.99959L,  3197407410573185224.266687L, 3177435047096870924.699616L,
          3156981825915169496.543504L, 3136060628323526759.858361L, 3114684522934212135.344481L,
          3092866750306620087.806528L, 3070620707582877256.729902L, 3047959933155893297.696517L,
          3024898091396275890.929573L, 3001448957463759253.34325L,  2977626402227975476.687367L,
          2953444377322533758.091846L, 2928916900355468711.772877L, 2904058040298180021.808721L,
          2878881903074016214.956488L, 2853402617366659710.274327L, 2827634320667452845.240499L,
          2801591145579769473.793884L, 2775287206397488036.503472L, 2748736585973563630.601896L}},
        {"six pairs 0.9999 at 40..45 degrees",
         {1.0, -8.842513924100636, 38.57312493253793, -108.19325781210729, 215.9620799582772,
          -321.970909465116, 366.94406288676225, -321.90651850293204, 215.87570808315485,
          -108.12835808424501, 38.542277230907054, -8.833675388246881, 0.9988006597800492},
         {1.0},
         {1819216580878474209.630858L,  1342824539142736287.978635L,  163501321508322842.8489068L,
          -1100418242415715748.797865L, -1786773258111815027.576017L, -1536965926753802022.336045L,
          -483578327393779798.7682409L, 820080123615334291.6862283L,  1691011036723607446.716378L,
          1674854373073948764.449386L,  783251113180072956.6724865L,  -513929581991028431.2257384L,
          -1536540772638505646.386315L, -1751266855720081089.090757L, -1050135419434906426.092405L,
          195210544609708143.2428659L,  1330745581391271966.57271L,   1764000288966156976.711075L,
          1273593413861810659.350861L,  122430708894558404.0137524L,  -1083349956424897479.353133L,
          -1713946558658717511.57767L,  -1445275516643004089.999214L, -425681677845995220.1554933L,
          805858006868269110.6827456L,  1604985170192427166.877837L,  1559519129420889900.969799L,
          702266898580154138.2676717L,  -510898471415150708.7349567L, -1443703423820442630.559849L,
          -1613581651075546968.758082L, -941574486348305410.2301329L, 211519833170837849.676675L,
          1238965535651686767.662871L,  1607696826823205090.652063L,  1135168210864316905.52051L,
          79518694993079535.77169005L,  -1001361861619433820.918798L, -1544955690177656203.804502L,
          -1277156032574632457.311451L, -350415446929319807.9668526L, 742576651700427378.21464L,
          1431025180630566392.351483L,  1364396572146958462.581645L,  590913075830115349.2745573L,
          -474717070918878597.8333243L, -1273728066193344308.097893L, -1396536550215029864.362791L,
          -792769961124045311.0386249L, 209647328664757271.2414472L,  1082516306683772604.742742L}},
        {"(1 - 0.8 z)^12",
         {1.0, -9.6, 42.24, -112.64000000000001, 202.75200000000007, -259.52256000000006,
          242.22105600000006, -166.09443840000006, 83.04721920000006, -29.52790016000002,
          7.086696038400004, -1.0307921510400009, 0.06871947673600004},
         {1.0},
         {1121137431768658.016433055L, 1119801813029014.260568663L, 1115805510160236.829424451L,
          1109180027847975.573839194L, 1099977359649297.191287497L, 1088269229194493.460687318L,
          1074146052583307.002527545L, 1057715645669027.467385872L, 1039101705292680.183406924L,
          1018442097942563.873341778L, 995886992656455.7427437657L, 971596877187371.2468270185L,
          945740497499543.3551765679L, 918492760576020.3048909717L}},
        {"(1 - 0.7 z)^16",
         {1.0, -11.199999999999998, 58.8, -192.08000000000004, 436.98199999999997,
          -734.1297599999998, 942.1331919999997, -942.1331919999996, 741.9298886999995,
          -461.6452640799997, 226.2061793991998, -86.36963213423994, 25.19114270581998,
          -5.425784582791996, 0.8138676874187993, -0.07596098415908795, 0.003323293056960097},
         {1.0},
         {1398508651221999.401136138L, 1395404693660683.725393419L, 1386137227392914.944137003L,
          1370838327846417.259351537L, 1349724352847196.867610901L, 1323090445283925.954210785L,
          1291303137093782.405016171L, 1254791335106879.392737915L, 1214036022902165.288474789L,
          1169559049223978.169540027L, 1121911391520680.158668043L, 1071661282825957.420677324L,
          1019382572656228.949574091L, 965643659943933.1648441313L, 910997291095453.5081023697L,
          855971462354321.3490981758L, 801061606269385.6202898338L, 746724180670467.1373424326L}},
        {"twelve pairs 0.995 at 10..87 degrees and 0.9",
         {1.0,
          -15.352842319774124,
          118.43448518738565,
          -609.874664105358,
          2350.5264925524298,
          -7208.800115693351,
          18266.361835120082,
          -39204.09133921747,
          72504.87117672505,
          -116957.55151575636,
          165968.60664257727,
          -208397.36881564098,
          232383.87907202693,
          -230526.94838632474,
          203435.9997672204,
          -159421.29656796803,
          110528.30330223218,
          -67398.45503203239,
          35837.12980238076,
          -16414.131242958138,
          6364.925685364352,
          -2038.0026597538044,
          518.8739176780581,
          -98.77705040241032,
          12.536053315147273,
          -0.7979881594511764},
         {1.0},
         {149046100193.2621136333991L,  136140341363.8262103439591L,  100882502938.4987666835268L,
          52401919382.71539235175235L,  2311765887.335760144319203L,  -39029669391.18320478074942L,
          -65315502562.42300919723699L, -75245829837.87083653659057L, -71658043462.11806381538119L,
          -59579673566.90972128804282L, -44188055136.61858388246613L, -29411624599.71275085889662L,
          -17423568320.20743183590725L, -8853869559.148080523167025L, -3349896733.851806099771875L,
          -147621487.313177042058447L,  1532736363.437196722569069L,  2299572759.007881166425374L,
          2554803522.142026042502693L,  2533711406.901932783966983L,  2362414432.816807829252543L,
          2104942286.160130138344521L,  1793312689.72087785418346L,   1443919746.652697956824419L,
          1065562318.55098949111238L,   663145047.5664111656618236L,  239333246.5115139110293924L}},
        {"ARMA(8, 4), (1 - 0.95 z)^8 over (1 + 0.9 z)^4",
         {1.0, -7.6000000000000005, 25.269999999999996, -48.01299999999999, 57.01543749999999,
          -43.33173249999999, 20.582572937499993, -5.586698368749998, 0.6634204312890623},
         {1.0, 3.6, 4.86, 2.9160000000000004, 0.6561000000000001},
         {597896411129883320402.8781L, 597835918865664233588.103L, 597654485459698575988.752L,
          597352241008695981511.7055L, 596929402129455035475.3684L, 596386271642868837554.892L,
          595723238132693510518.5921L, 594940775380233825129.0139L, 594039441676420586010.667L,
          593019879013068050091.7303L, 591882812155405035128.8622L, 590629047598269199980.3283L,
          589259472408639001767.0197L, 587775052957450908865.1113L}},
    };
    for (const auto& c : cases) {
        ArmaModel model = modelOf(c.alpha, c.mu);
        const auto lags = static_cast<std::int16_t>(c.gamma.size() - 1);
        RealVector bounds{};
        ASSERT_TRUE(computeAutocovariances(model, lags, bounds)) << c.name;
        // One count for all lags from 0 to lags, taken after gamma has been computed. It is a
        // promise about the digits, and the loop checks that the promise is kept.
        const int certain = certainSignificantDigits(model, lags);
        EXPECT_GE(certain, 15) << c.name;
        for (int i = 0; i <= lags; ++i) {
            const long double exact = c.gamma[static_cast<std::size_t>(i)];
            const double error = static_cast<double>(std::fabs(model.gamma[i] - exact));
            const double referenceRounding =
                static_cast<double>(std::fabs(exact) * std::numeric_limits<long double>::epsilon());
            // Distance from |gamma| to the next larger double. The absolute value makes the step
            // lead away from zero for negative covariances too. gamma(0) of the first row, about
            // 3.52e18, lies between 2^61 and 2^62, where doubles are 512 apart.
            const double spacing =
                std::nextafter(std::fabs(model.gamma[i]), INFINITY) - std::fabs(model.gamma[i]);
            // Half a spacing is the most that the nearest double can be off, so this demands a
            // correctly rounded result: in the first row an error of at most 256 on 3.52e18.
            EXPECT_LE(error, 0.5 * spacing + referenceRounding) << c.name << " lag " << i;
            EXPECT_LE(error, bounds[i] + referenceRounding) << c.name << " lag " << i;
            // A covariance cannot exceed the variance in size. This needs no tolerance, because
            // rounding to the nearest double keeps order, so two ordered exact values cannot
            // change places.
            EXPECT_LE(std::fabs(model.gamma[i]), model.gamma[0]) << c.name << " lag " << i;
            // Treated as a marker and not as a count to work out a decimal place from, so the
            // check below is left out; the half-spacing check has already been made.
            if (certain == kEveryPrintedDigit) continue;
            // Power of ten of the last promised digit. For 3.52e18 the leading digit stands at
            // 10^18, so with 15 digits the last one stands at 10^(18 - 15 + 1) = 10^4 and the
            // error may reach 1000. A gamma of zero would have no leading digit; the table
            // contains none.
            const double lowestPlace =
                std::floor(std::log10(std::fabs(model.gamma[i]))) - certain + 1;
            EXPECT_LE(error, 0.1 * std::pow(10.0, lowestPlace)) << c.name << " lag " << i;
        }
    }
}

// An MA(5) model needs gamma(0) to gamma(5) together, so a request for two lags still fills six
// entries. A caller must not expect earlier values just beyond the requested lag to survive.
TEST(ComputeAutocovariances, FewerLagsThanOrderStillWritesWholeSystem) {
    ArmaModel model = makeModel({1}, {1, 0.5, 0.4, 0.3, 0.2, 0.1});
    // No covariance of this model can be -7, as the largest is 1.55, so the fill shows which
    // entries were written.
    model.gamma.fill(-7.0);
    ASSERT_TRUE(computeAutocovariances(model, 2));
    // Sums of mu(i) mu(i + k): at lag 0 they give 1 + 0.25 + 0.16 + 0.09 + 0.04 + 0.01 = 1.55, at
    // lag 5 only 1 * 0.1.
    const double expected[] = {1.55,
                               0.5 + 0.2 + 0.12 + 0.06 + 0.02,
                               0.4 + 0.15 + 0.08 + 0.03,
                               0.3 + 0.1 + 0.04,
                               0.2 + 0.05,
                               0.1};
    for (int i = 0; i <= 5; ++i) EXPECT_NEAR(model.gamma[i], expected[i], kTight) << i;
    EXPECT_EQ(model.gamma[6], -7.0);
}

// With alpha = {1, -1} the variance would be 1 / (1 - 1), so no stationary solution exists. With
// alpha(0) = 0 there is nothing to divide by. Both have to be reported by the return value and not
// by infinities in gamma.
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
        // gamma(0) still holds the fill, so a caller keeps its earlier value there when either of
        // these solves fails.
        EXPECT_EQ(model.gamma[0], -7.0) << c.name;
    }
}

// The returned minimum is capped at zero. With alpha(1) = -0.5 the autocorrelations 0.5^k are all
// positive, the least being 0.5^10, about 0.00098, and yet 0 is returned; with 0.5 they alternate
// in sign and the least is -0.5 at lag 1.
TEST(ComputeAutocorrelations, SmallestNeverAboveZero) {
    const struct { double alpha1, smallest; } cases[] = {{-0.5, 0.0}, {0.5, -0.5}};
    for (const auto& c : cases) {
        ArmaModel model = makeModel({1, c.alpha1}, {1});
        // Has to come first: the autocorrelations are gamma divided by gamma(0).
        ASSERT_TRUE(computeAutocovariances(model, 10));
        EXPECT_NEAR(computeAutocorrelations(model, 10), c.smallest, kTight) << c.alpha1;
        EXPECT_EQ(model.autocorrelations[0], 1.0);
        // The square of -alpha(1) is 0.25 for either sign, so one expectation serves both cases.
        EXPECT_NEAR(model.autocorrelations[2], 0.25, kTight);
        EXPECT_NEAR(model.autocorrelations[1], -c.alpha1, kTight);
    }
}

}  // namespace
}  // namespace kaldervine
