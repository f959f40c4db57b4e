// The sweep: its cells equal what the interactive program prints for the same inputs, and its
// results are the same bit for bit on any number of threads, in the plan's order.
#include "experiments/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "experiments/experiment_file.h"
#include "experiments/sweep_json.h"
#include "files/figure_checks.h"
#include "support/scripted_session.h"
#include "support/typical_experiment.h"

namespace kaldervine {
namespace {

const char* const kTypical =
    "[model]\npoles = [[30.0, 0.9]]\n"
    "[plan]\nrates = [1, 2, 3, 4]\nar_orders = [0, 1, 2]\nma_orders = [0, 1, 2]\n"
    "fits = [\"autocovariances\", \"likelihood\"]\n";

ExperimentFile typicalFile(const std::string& text = kTypical) {
    ExperimentFile file;
    std::string reason;
    EXPECT_TRUE(readExperimentText(text, "typical.toml", file, reason)) << reason;
    EXPECT_EQ(completePlan(file.plan), "");
    return file;
}

// The "name = number" lines of the results file's estimated block, by name.
std::map<std::string, std::string> estimatedNumbers(const std::string& results) {
    const std::size_t block = results.find("THE PARAMETERS THE ESTIMATED MODEL");
    EXPECT_NE(block, std::string::npos) << results;
    const std::string text = results.substr(block);
    std::map<std::string, std::string> numbers;
    const std::regex entry(R"(([a-zA-Z]+[\[(]?\d*[\])]?(\.[a-z]+)?) = ?\s*(-?\d+\.\d+))");
    for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it) {
        numbers[(*it)[1]] = (*it)[3];
    }
    return numbers;
}

// `value` rounds to the printed text: within half a unit of its last decimal.
void expectPrinted(double value, const std::string& printed, const std::string& name) {
    const std::size_t decimals = printed.size() - printed.find('.') - 1;
    const double unit = std::pow(10.0, -static_cast<double>(decimals));
    EXPECT_LE(std::fabs(value - std::stod(printed)), 0.5 * unit * (1.0 + 1e-9))
        << name << ": " << value << " printed as " << printed;
}

void expectRecordAsPrinted(const CellRecord& record, const std::string& results) {
    const std::map<std::string, std::string> printed = estimatedNumbers(results);
    ASSERT_TRUE(record.fitted);
    expectPrinted(record.varEpsilon, printed.at("varEpsilon"), "varEpsilon");
    for (std::size_t i = 1; i < record.alpha.size(); ++i) {
        const std::string n = std::to_string(i);
        expectPrinted(record.alpha[i], printed.at("alpha[" + n + "]"), "alpha" + n);
        expectPrinted(record.poles[i - 1].re, printed.at("pole[" + n + "].re"), "pole re " + n);
        expectPrinted(record.poles[i - 1].im, printed.at("pole[" + n + "].im"), "pole im " + n);
        expectPrinted(record.poles[i - 1].modulus, printed.at("pole(" + n + ").modu"), "modu " + n);
        expectPrinted(record.poles[i - 1].argument, printed.at("pole(" + n + ").argu"),
                      "argu " + n);
    }
    for (std::size_t i = 1; i < record.mu.size(); ++i) {
        const std::string n = std::to_string(i);
        expectPrinted(record.mu[i], printed.at("mu[" + n + "]"), "mu" + n);
        expectPrinted(record.zeros[i - 1].modulus, printed.at("zero(" + n + ").modu"), "zero " + n);
        expectPrinted(record.zeros[i - 1].argument, printed.at("zero(" + n + ").argu"),
                      "zero " + n);
    }
}

// The typical experiment typed into the interactive program (rate 3, ARMA(2, 1), no
// contamination), with either fit: the results file it saves.
std::string interactiveResults(FitMethod method) {
    testing::ScratchFolder folder;
    const testing::ExperimentScript script = testing::typicalExperiment(folder.path.string());
    testing::ScriptedProgram program(script.lines);
    program.console.beepWaits = false;
    program.state.fitMethod = method;
    EXPECT_EQ(program.run(), 0);
    return testing::readWholeFile(script.files.back());
}

TEST(Sweep, ACellEqualsTheInteractiveProgramsResultsForTheSameInputs) {
    const ExperimentFile file = typicalFile();
    for (const FitMethod method : {FitMethod::Autocovariances, FitMethod::Likelihood}) {
        const CellRecord record = recordCell(file.model, {3, 0.0, 2, 1, method});
        SCOPED_TRACE(std::string(fitName(method)));
        const std::string results = interactiveResults(method);
        expectRecordAsPrinted(record, results);
        ASSERT_FALSE(record.verdicts.empty()) << "both estimates have a verdict line";
        for (const VerdictRecord& verdict : record.verdicts) {
            EXPECT_NE(results.find("      " + verdict.sentence + "\n"), std::string::npos)
                << verdict.sentence;
        }
    }
}

TEST(Sweep, TheModelOptionStartsTheProgramAsChoiceTwoWouldHaveLeftIt) {
    const ExperimentFile file = typicalFile();
    testing::ScratchFolder folder;
    testing::ExperimentScript script = testing::typicalExperiment(folder.path.string());
    // The typed model (choice 2 and its answers) left out: the file's model is in place.
    script.lines.erase(script.lines.begin() + 5, script.lines.begin() + 17);
    testing::ScriptedProgram program(script.lines);
    program.console.beepWaits = false;
    program.state.startModelGiven = true;
    program.state.startModel = file.model;
    ASSERT_EQ(program.run(), 0);
    EXPECT_EQ(testing::readWholeFile(script.files.back()),
              interactiveResults(FitMethod::Autocovariances))
        << "the same results file as after the typed model";
}

TEST(Sweep, ProcessRecordsHoldTheSampledAutocorrelationsAndTheEffectivePoles) {
    const ExperimentFile file = typicalFile();
    const ProcessRecord rate1 = recordProcess(file.model, 1, 6);
    ASSERT_TRUE(rate1.sampled);
    ASSERT_EQ(rate1.autocorrelations.size(), 6u);
    // At whole lags the discrete AR(2)'s own autocorrelations: rho(6) = -0.9^6.
    EXPECT_NEAR(rate1.autocorrelations[0], 1.0, 1e-15);
    EXPECT_NEAR(rate1.autocorrelations[5], -0.4576986364103261, 1e-10);
    const ProcessRecord rate2 = recordProcess(file.model, 2, 6);
    ASSERT_EQ(rate2.effectivePoles.size(), 2u);
    EXPECT_NEAR(rate2.effectivePoles[0].modulus, std::sqrt(0.9), 1e-15);
    EXPECT_NEAR(rate2.effectivePoles[0].argument, 15.0, 1e-13);
    EXPECT_NEAR(rate2.effectivePoles[1].argument, -15.0, 1e-13);
    EXPECT_EQ(rate2.gamma0, file.model.gamma[0]);
    EXPECT_EQ(rate2.autocorrelations[2], rate1.autocorrelations[1]) << "lag 2/2 is lag 1";
}

SweepResult sweepOn(int threads) {
    const ExperimentFile file = typicalFile();
    SweepControl control;
    control.threads = threads;
    return runSweep(file.model, file.plan.rates, file.plan.autocorrelations, planCells(file.plan),
                    control);
}

TEST(SweepConcurrent, ResultsAreTheSameBitForBitOnAnyNumberOfThreadsInThePlansOrder) {
    const SweepResult one = sweepOn(1);
    ASSERT_FALSE(one.interrupted);
    const std::string alone = sweepJsonLines(one);
    for (const int threads : {2, 3, 8}) {
        const SweepResult many = sweepOn(threads);
        EXPECT_EQ(sweepJsonLines(many), alone) << threads << " threads";
    }
    const std::vector<PlanCell> cells = planCells(typicalFile().plan);
    ASSERT_EQ(one.cells.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(one.cells[i].cell.p, cells[i].p);
        EXPECT_EQ(one.cells[i].cell.q, cells[i].q);
        EXPECT_EQ(one.cells[i].cell.fit, cells[i].fit);
    }
}

// Two cells on six threads: each likelihood fit takes three, and the records are those of one
// thread.
TEST(SweepConcurrent, FitsOfASweepOfFewCellsTakeTheSpareThreadsWithTheSameResults) {
    const ExperimentFile file = typicalFile(
        "[model]\npoles = [[30.0, 0.9]]\n"
        "[plan]\nrates = [4]\nar_orders = [3]\nma_orders = [3]\n"
        "fits = [\"likelihood\"]\ncontamination = [0.0, 0.3]\n");
    const std::vector<PlanCell> cells = planCells(file.plan);
    ASSERT_EQ(cells.size(), 2u);
    const auto sweepOnThreads = [&](int threads) {
        SweepControl control;
        control.threads = threads;
        return sweepJsonLines(
            runSweep(file.model, file.plan.rates, file.plan.autocorrelations, cells, control));
    };
    EXPECT_EQ(sweepOnThreads(6), sweepOnThreads(1));
}

TEST(SweepConcurrent, AStopFlagEndsTheSweepBetweenCellsAndMarksItInterrupted) {
    const ExperimentFile file = typicalFile();
    std::atomic<bool> stop{true};
    SweepControl control;
    control.threads = 2;
    control.stop = &stop;
    const SweepResult result = runSweep(file.model, file.plan.rates, file.plan.autocorrelations,
                                        planCells(file.plan), control);
    EXPECT_TRUE(result.interrupted);
    EXPECT_TRUE(result.cells.empty());
}

}  // namespace
}  // namespace kaldervine
