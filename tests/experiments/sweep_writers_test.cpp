// The writers of the sweep's results: every number reads back to the same double, the keys and
// columns the readers rely on, both fits of a cell side by side, and refusals of cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "experiments/experiment_file.h"
#include "experiments/sweep.h"
#include "experiments/sweep_csv.h"
#include "experiments/sweep_json.h"
#include "files/figure_checks.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// These tests check the text that the sweep's writers produce for numbers, JSON, JSON lines and
// CSV. Two of them run a real small sweep through smallSweep, write its result and read it back
// with a parser, comparing each checked number with the record it came from by exact equality. The
// others build a SweepResult by hand, so that refused cells and an infinite variance appear in a
// known place. The record in memory is thus the reference, and the written text must lose nothing
// of it.
TEST(ShortestText, WritesTheShortestFormThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},
                 {0.9, "0.9"},
                 {-1.5588, "-1.5588"},
                 {1e-05, "1e-05"},
                 {1.0 / 3.0, "0.3333333333333333"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {5e-324, "5e-324"}};
    for (const auto& c : cases) EXPECT_EQ(shortestText(c.value), c.text) << c.value;
    // These values are read back through std::stod. The first is 1 + 2^-52, the nearest double
    // above 1, and the last is the negative double of smallest normal magnitude. The subnormal
    // 5e-324 is compared as text only, because std::stod may throw out_of_range for a subnormal
    // result.
    for (const double value :
         {std::nextafter(1.0, 2.0), 11.25908969326757, -2.2250738585072014e-308}) {
        EXPECT_EQ(std::stod(shortestText(value)), value) << shortestText(value);
    }
}

// Fills the caller's file as well as returning the result, because the JSON test needs the same
// model and plan again to write the sweep. The checks are EXPECT and not ASSERT: a fatal assertion
// returns without a value, which a function returning a SweepResult can't do.
SweepResult smallSweep(ExperimentFile& file) {
    std::string reason;
    EXPECT_TRUE(
        readExperimentText("[model]\npoles = [[30.0, 0.9]]\n[plan]\nrates = [2, 3]\n"
                           "ar_orders = [1, 2]\nma_orders = [1]\n"
                           "fits = [\"autocovariances\", \"likelihood\"]\n",
                           "t.toml", file, reason))
        << reason;
    // An empty string means that the plan was accepted. This must precede planCells, which expands
    // the plan into cells.
    EXPECT_EQ(completePlan(file.plan), "");
    SweepControl control;
    return runSweep(file.model, file.plan.rates, file.plan.autocorrelations, planCells(file.plan),
                    control);
}

TEST(SweepJson, EveryNumberReadsBackToTheSameDouble) {
    ExperimentFile file;
    const SweepResult result = smallSweep(file);
    // A malformed text makes parse throw, which fails the test. The parsed value is const, so
    // operator[] doesn't insert a missing key; looking one up is undefined and doesn't yield a
    // null.
    const nlohmann::json json = nlohmann::json::parse(sweepJson(file.model, file.plan, result));
    // Fatal, because the loop indexes both sequences with the same i.
    ASSERT_EQ(json["cells"].size(), result.cells.size());
    for (std::size_t i = 0; i < result.cells.size(); ++i) {
        const CellRecord& record = result.cells[i];
        const nlohmann::json& cell = json["cells"][i];
        EXPECT_EQ(cell["rate"], record.cell.rate);
        EXPECT_EQ(cell["fit"], std::string(fitName(record.cell.fit)));
        EXPECT_EQ(cell["status"], "fitted");
        // Doubles are compared with EXPECT_EQ and no tolerance: one unit in the last place lost in
        // writing would fail here.
        EXPECT_EQ(cell["varEpsilon"].get<double>(), record.varEpsilon);
        EXPECT_EQ(cell["alpha"].get<std::vector<double>>(), record.alpha);
        EXPECT_EQ(cell["mu"].get<std::vector<double>>(), record.mu);
        // Fatal before poles[0] is read. Each cell of this plan has p of at least 1 and q equal to
        // 1, so index 0 exists among the poles and the zeros.
        ASSERT_EQ(cell["poles"].size(), record.poles.size());
        EXPECT_EQ(cell["poles"][0]["modulus"].get<double>(), record.poles[0].modulus);
        EXPECT_EQ(cell["zeros"][0]["argument"].get<double>(), record.zeros[0].argument);
        EXPECT_EQ(cell["verdicts"].size(), record.verdicts.size());
        // A fitted cell may carry no verdict, so the first one is compared only when it exists.
        if (!record.verdicts.empty()) {
            EXPECT_EQ(cell["verdicts"][0]["code"], std::string(record.verdicts[0].code));
            EXPECT_EQ(cell["verdicts"][0]["sentence"], record.verdicts[0].sentence);
        }
    }
    // The fit varies fastest in the order of the cells: cells 0 and 1 share their orders and
    // differ in the fit. Readers that pair the two fits depend on this order.
    EXPECT_EQ(json["cells"][0]["fit"], "autocovariances");
    EXPECT_EQ(json["cells"][1]["fit"], "likelihood") << "the two fits of a cell side by side";
    EXPECT_EQ(json["cells"][1]["p"], json["cells"][0]["p"]);
    // Processes follow the order of the rates [2, 3], so index 1 is rate 3.
    const nlohmann::json& process = json["processes"][1];
    EXPECT_EQ(process["rate"], 3);
    EXPECT_EQ(process["autocorrelations"].get<std::vector<double>>(),
              result.processes[1].autocorrelations);
    // The variance is compared with the model's own gamma[0] although this is rate 3: sampling
    // changes the spacing of the lags, not the autocovariance at lag 0.
    EXPECT_EQ(process["gamma0"].get<double>(), file.model.gamma[0]);
    // The plan's single pole entry, 30 degrees at modulus 0.9, stands for a conjugate pair, hence
    // two effective poles.
    EXPECT_EQ(process["effectivePoles"].size(), 2u);
    EXPECT_EQ(json["plan"]["fits"][1], "likelihood");
}

TEST(SweepJson, JsonLinesHoldOneRecordALineAndRefusedCellsTheirReason) {
    SweepResult result;
    // A default process record pins what is written for values not filled in: rate 1, gamma0 0,
    // null for the autocorrelations but an empty array for the poles.
    result.processes.push_back({});
    CellRecord refused;
    // The initialisers follow the order of the keys in the expected line: rate, contamination, p,
    // q, fit. The fitted flag is left alone, and the record then ends after its reason with no
    // numbers.
    refused.cell = {2, 0.25, 3, 1, FitMethod::Likelihood};
    refused.status = "quadrature-exhausted";
    refused.reason = "The sampled spectrum is too sharp for the quadrature of the likelihood.";
    result.cells.push_back(refused);
    CellRecord infinite;
    infinite.fitted = true;
    // JSON has no notation for infinity, so the writer must put null here for the line to stay
    // readable.
    infinite.varEpsilon = std::numeric_limits<double>::infinity();
    infinite.alpha = {1.0};
    infinite.mu = {1.0};
    result.cells.push_back(infinite);
    const std::vector<std::string> lines = testing::linesOf(sweepJsonLines(result));
    // One process and two cells give three lines, the process first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "{\"record\":\"process\",\"rate\":1,\"gamma0\":0,\"autocorrelations\":null,"
              "\"effectivePoles\":[]}");
    EXPECT_EQ(lines[1],
              "{\"record\":\"cell\",\"rate\":2,\"contamination\":0.25,\"p\":3,\"q\":1,"
              "\"fit\":\"likelihood\",\"status\":\"quadrature-exhausted\",\"reason\":\"The "
              "sampled spectrum is too sharp for the quadrature of the likelihood.\"}");
    EXPECT_NE(lines[2].find("\"varEpsilon\":null,"), std::string::npos) << lines[2];
}

// The fields of a CSV line as RFC 4180 reads them: quoted fields may hold commas.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one empty field makes n separating commas give n + 1 fields, a trailing comma
    // included: a,"b,c", is read as a, then b,c, then an empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one literal quote. This case must come before
        // the plain quote below, which would otherwise close and reopen the field and lose the
        // character.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back().push_back(line[++i]);
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    return fields;
}

TEST(SweepCsv, ColumnsNameTheRecordsKeysAndVectorsByIndex) {
    ExperimentFile file;
    const SweepResult result = smallSweep(file);
    const std::vector<std::string> lines = testing::linesOf(sweepCsv(result));
    // One header line and one line a cell; a line break left inside a field would upset this
    // count.
    ASSERT_EQ(lines.size(), 1 + result.cells.size());
    EXPECT_EQ(lines[0],
              "rate,contamination,p,q,fit,status,reason,verdicts,verdict_sentences,varEpsilon,"
              "alpha1,alpha2,mu1,pole1_re,pole1_im,pole1_modulus,pole1_argument,pole2_re,pole2_im,"
              "pole2_modulus,pole2_argument,zero1_re,zero1_im,zero1_modulus,zero1_argument,"
              "iterations");
    // The first cell: rate 2, ARMA(1, 1), whose second pole's columns are empty.
    const CellRecord& first = result.cells[0];
    // Splitting at bare commas would shift the columns after a quoted reason or sentence, so the
    // indices below rely on csvFields.
    const std::vector<std::string> fields = csvFields(lines[1]);
    // 10 fixed columns, 2 alphas, 1 mu, 4 for each of 2 poles and 1 zero, and the iterations make
    // 26. The largest orders of the sweep set the width, and a smaller cell leaves its spare
    // columns empty.
    ASSERT_EQ(fields.size(), 26u) << lines[1];
    EXPECT_EQ(fields[0], "2");
    EXPECT_EQ(fields[4], "autocovariances");
    EXPECT_EQ(std::stod(fields[9]), first.varEpsilon);
    // Element 0 of alpha and mu has no column, so alpha1 is element 1 of the vector.
    EXPECT_EQ(std::stod(fields[10]), first.alpha[1]);
    EXPECT_EQ(fields[11], "") << "no alpha2 for p = 1";
    EXPECT_EQ(std::stod(fields[12]), first.mu[1]);
    EXPECT_EQ(std::stod(fields[15]), first.poles[0].modulus);
    EXPECT_EQ(fields[17], "");
    EXPECT_EQ(fields[25], std::to_string(first.iterations));
    std::string sentences;
    for (const VerdictRecord& verdict : first.verdicts) {
        // Sentences are joined by one space, with none before the first.
        sentences += (sentences.empty() ? "" : " ") + verdict.sentence;
    }
    EXPECT_EQ(fields[8], sentences);
}

TEST(SweepCsv, FieldsWithCommasAreQuoted) {
    SweepResult result;
    CellRecord refused;
    refused.status = "equations-failed";
    refused.reason =
        "The equations of the fit are singular or ill-conditioned, or their iteration diverged.";
    result.cells.push_back(refused);
    const std::vector<std::string> lines = testing::linesOf(sweepCsv(result));
    ASSERT_EQ(lines.size(), 2u);
    // The reason holds a comma and is quoted, while the status stays bare. With no coefficients or
    // roots in the sweep there are 11 columns, so four empty fields follow the reason: verdicts,
    // sentences, variance and iterations.
    EXPECT_EQ(lines[1],
              "1,0,0,0,autocovariances,equations-failed,\"The equations of the fit are singular or "
              "ill-conditioned, or their iteration diverged.\",,,,");
}

}  // namespace
}  // namespace kaldervine
