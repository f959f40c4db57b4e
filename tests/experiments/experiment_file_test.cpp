// The experiment file: each form of the model as the model dialog would fill it, the plan's
// entries and their defaults, and every refusal with the place it names.
#include "experiments/experiment_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kaldervine {
namespace {

constexpr double kTight = 1e-15;

// The typical process's plan, below a model.
const std::string kPlan = "[plan]\nrates = [1, 2]\nar_orders = [0, 1, 2]\nma_orders = [0, 1]\n";

ExperimentFile readOrFail(const std::string& text) {
    ExperimentFile file;
    std::string reason;
    EXPECT_TRUE(readExperimentText(text, "t.toml", file, reason)) << reason << "\n" << text;
    return file;
}

TEST(ExperimentFile, ReadsEachFormOfTheModelAsTheDialogFillsIt) {
    // alpha(1) = -2 rho cos(theta) for a polar pair; the coefficient form keeps what is typed.
    const struct {
        const char* model;
        std::int16_t p;
        std::int16_t pairs;
        std::int16_t q;
        double alpha1;
        double alpha2;
        double mu1;
    } cases[] = {
        {"poles = [[30.0, 0.9]]", 2, 1, 0, -1.8 * std::cos(M_PI / 6.0), 0.81, 0.0},
        {"ar = [1.0, -1.5588, 0.81]\nma = [1.0]", 2, 0, 0, -1.5588, 0.81, 0.0},
        {"cartesian_poles = [[0.5, 0.5]]", 2, 1, 0, -1.0, 0.5, 0.0},
        {"real_poles = [-0.5]", 1, 0, 0, 0.5, 0.0, 0.0},
        {"poles = [[30, 0.9]]\nzeros = [[90.0, 0.5]]\nreal_zeros = [2]", 2, 1, 3,
         -1.8 * std::cos(M_PI / 6.0), 0.81, -2.0},
        {"ma = [1.0, 0.5]", 0, 0, 1, 0.0, 0.0, 0.5},
        {"", 0, 0, 0, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const ExperimentFile file = readOrFail("[model]\n" + std::string(c.model) + "\n" + kPlan);
        const ArmaModel& m = file.model;
        EXPECT_EQ(m.arOrder, c.p) << c.model;
        EXPECT_EQ(m.arPairs, c.pairs) << c.model;
        EXPECT_EQ(m.maOrder, c.q) << c.model;
        EXPECT_EQ(m.alpha[0], 1.0) << c.model;
        EXPECT_EQ(m.mu[0], 1.0) << c.model;
        EXPECT_NEAR(m.alpha[1], c.p >= 1 ? c.alpha1 : 0.0, kTight) << c.model;
        EXPECT_NEAR(m.alpha[2], c.p >= 2 ? c.alpha2 : 0.0, kTight) << c.model;
        EXPECT_NEAR(m.mu[1], c.q >= 1 ? c.mu1 : 0.0, 1e-14) << c.model;
        EXPECT_TRUE(m.parametersSet && m.rootsReady) << c.model;
        EXPECT_GT(m.gamma[0], 0.0) << c.model;
    }
}

TEST(ExperimentFile, TheRootFormsFillBothRootVectorsAsTheDialogsDo) {
    const ExperimentFile polar =
        readOrFail("[model]\npoles = [[30.0, 0.9]]\nreal_poles = [-0.5]\n");
    EXPECT_EQ(polar.model.polarPoles[1].re, 30.0);
    EXPECT_EQ(polar.model.polarPoles[2].re, -30.0);
    EXPECT_EQ(polar.model.polarPoles[3].re, 180.0);
    EXPECT_EQ(polar.model.polarPoles[3].im, 0.5);
    EXPECT_NEAR(polar.model.poles[3].re, -0.5, kTight);

    const ExperimentFile cartesian = readOrFail("[model]\ncartesian_zeros = [[0.0, 0.8]]\n");
    EXPECT_EQ(cartesian.model.zeros[2].im, -0.8);
    EXPECT_EQ(cartesian.model.polarZeros[1].re, 90.0);
    EXPECT_EQ(cartesian.model.polarZeros[2].re, -90.0);
    EXPECT_NEAR(cartesian.model.polarZeros[1].im, 0.8, kTight);
}

TEST(ExperimentFile, ReadsThePlanAndLeavesItsDefaults) {
    ExperimentFile file = readOrFail(
        "[model]\npoles = [[30.0, 0.9]]\n[plan]\nrates = [1, 3]\nar_orders = 2\n"
        "ma_orders = [0, 1]\nfits = [\"likelihood\", \"autocovariances\"]\n"
        "contamination = [0, 0.25]\n");
    EXPECT_EQ(completePlan(file.plan), "");
    EXPECT_EQ(file.plan.rates, (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(file.plan.arOrders, (std::vector<std::int16_t>{2}));
    EXPECT_EQ(file.plan.fits,
              (std::vector<FitMethod>{FitMethod::Likelihood, FitMethod::Autocovariances}));
    EXPECT_EQ(file.plan.contamination, (std::vector<double>{0.0, 0.25}));
    EXPECT_EQ(file.plan.autocorrelations, 5) << "p + q + 2 by default";
    const std::vector<PlanCell> cells = planCells(file.plan);
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[1].fit, FitMethod::Autocovariances) << "the fits of a cell side by side";
    EXPECT_EQ(cells[2].q, 1);
    EXPECT_EQ(cells[4].contamination, 0.25);
    EXPECT_EQ(cells[8].rate, 3);
}

TEST(ExperimentFile, RefusesWhatTheDialogRefusesAndNamesThePlace) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"[model]\npoles = [[30.0, 1.0]]",
         "t.toml:2:10: root 1: The modulus of the root must be less than unity"},
        {"[model]\nreal_poles = [0.5, -1.0]",
         "t.toml:2:20: root 2: The modulus of the root must be less than unity"},
        {"[model]\ncartesian_poles = [[0.8, 0.8]]",
         "t.toml:2:20: root 1: The modulus of the root must be less than unity"},
        {"[model]\ncartesian_zeros = [[2e12, 0]]",
         "t.toml:2:20: root 1: The parts of the root may not exceed 1e12"},
        {"[model]\nzeros = [[1e13, 0.5]]",
         "t.toml:2:10: root 1: The argument of the root may not exceed 1e12 degrees"},
        {"[model]\nreal_zeros = [1e7, 1e7]",
         "t.toml:2:14: These roots give coefficients beyond 1e12"},
        {"[model]\nar = [1, -2.5, 1.5]", "t.toml:2:6: The roots are unstable!"},
        {"[model]\nar = [0, 1]", "t.toml:2:6: The coefficient[0] must not be zero"},
        {"[model]\nma = [1e-13, 1]",
         "t.toml:2:6: The coefficient[0] may not be smaller than 1e-12 in size"},
        {"[model]\npoles = [[30.0, 0.9999999999999999]]",
         "t.toml:2:9: This polynomial has a root on the unit circle to working precision: the "
         "spectrum would be infinite there."},
        {"[model]\npoles = [[30.0, 0.9]]\nar = [1]", "t.toml:3:6: give ar or the roots, not both"},
        {"[model]\npoles = [30.0, 0.9]", "t.toml:2:10: poles must be a list of [a, b] pairs"},
        {"[model]\nreal_poles = [0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, "
         "0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1]",
         "t.toml:2:14: an operator has at most 25 roots"},
        {"[model]\npole = [[30.0, 0.9]]",
         "t.toml:2:8: unknown entry 'pole' in [model] (poles, cartesian_poles, real_poles, ar, "
         "and zeros, cartesian_zeros, real_zeros, ma)"},
        {"[modell]",
         "t.toml:1:1: unknown entry 'modell' (the file holds the tables [model] and [plan])"},
        {"[plan]\nrates = [1]", "t.toml:1:1: the file has no [model] table"},
        {"[model]\n[plan]\nrates = [1, 9]", "t.toml:3:13: rates must be whole numbers from 1 to 8"},
        {"[model]\n[plan]\nrates = [1.5]", "t.toml:3:10: rates must be whole numbers from 1 to 8"},
        {"[model]\n[plan]\nar_orders = [1, 1]", "t.toml:3:17: ar_orders lists 1 twice"},
        {"[model]\n[plan]\nma_orders = []", "t.toml:3:13: ma_orders is empty"},
        {"[model]\n[plan]\nfits = [\"mle\"]",
         "t.toml:3:9: fits must be \"autocovariances\" or \"likelihood\""},
        {"[model]\n[plan]\ncontamination = [1.5]",
         "t.toml:3:18: contamination must be fractions from 0 to 1"},
        {"[model]\n[plan]\nautocorrelations = 500",
         "t.toml:3:20: autocorrelations must be a whole number from 2 to 201"},
        {"[model]\n[plan]\nrate = [1]",
         "t.toml:3:8: unknown entry 'rate' (rates, ar_orders, ma_orders, fits, contamination, "
         "autocorrelations)"},
        {"[model]\n[plan]\nrates = [1,",
         "t.toml:3:12: Error while parsing array: encountered end-of-file"},
    };
    for (const auto& c : cases) {
        ExperimentFile file;
        std::string reason;
        EXPECT_FALSE(readExperimentText(c.text, "t.toml", file, reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }
}

TEST(ExperimentFile, AWholePlanNeedsItsOrdersAndEnoughAutocorrelations) {
    const struct {
        const char* plan;
        const char* reason;
    } cases[] = {
        {"ar_orders = [1]\nma_orders = [0]", "the plan has no rates"},
        {"rates = [1]\nma_orders = [0]", "the plan has no ar_orders"},
        {"rates = [1]\nar_orders = [1]", "the plan has no ma_orders"},
        {"rates = [1]\nar_orders = [8]\nma_orders = [0, 8]\nautocorrelations = 17",
         "autocorrelations must be at least 18, the largest p + q + 2 of the plan"},
        {"rates = [1]\nar_orders = [8]\nma_orders = [0, 8]\nautocorrelations = 18", ""},
    };
    for (const auto& c : cases) {
        ExperimentFile file = readOrFail("[model]\n[plan]\n" + std::string(c.plan));
        EXPECT_EQ(completePlan(file.plan), c.reason) << c.plan;
    }
}

TEST(ExperimentFile, OptionsReplaceSingleEntriesByTheFilesRules) {
    const struct {
        const char* option;
        const char* value;
        const char* reason;
    } cases[] = {
        {"--rates", "1,2,4", ""},
        {"--ar-orders", "3", ""},
        {"--fits", "likelihood", ""},
        {"--contamination", "0.1,0.2", ""},
        {"--autocorrelations", "30", ""},
        {"--rates", "1,9",
         "invalid argument '1,9' for '--rates' (rates must be whole numbers from 1 to 8)"},
        {"--fits", "mle",
         "invalid argument 'mle' for '--fits' (fits must be \"autocovariances\" or "
         "\"likelihood\")"},
        {"--ma-orders", "1,,2",
         "invalid argument '1,,2' for '--ma-orders' (a comma-separated list)"},
    };
    for (const auto& c : cases) {
        ExperimentPlan plan;
        std::string reason;
        EXPECT_EQ(applyPlanOption(plan, c.option, c.value, reason), *c.reason == '\0') << c.option;
        EXPECT_EQ(reason, c.reason) << c.option << " " << c.value;
    }
    ExperimentPlan plan;
    std::string reason;
    ASSERT_TRUE(applyPlanOption(plan, "--fits", "likelihood,autocovariances", reason));
    EXPECT_EQ(plan.fits,
              (std::vector<FitMethod>{FitMethod::Likelihood, FitMethod::Autocovariances}));
}

TEST(ExperimentFile, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    ExperimentFile file;
    std::string reason;
    EXPECT_FALSE(readExperimentFile("/nonexistent/typical.toml", file, reason));
    EXPECT_EQ(reason, "/nonexistent/typical.toml: No such file or directory");
}

}  // namespace
}  // namespace kaldervine
