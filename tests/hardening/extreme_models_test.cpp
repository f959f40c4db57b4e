// Extreme models through the dialogues, every figure and every file: poles of modulus 0.9999
// and 0, roots on the axes, orders 20 and 25 in every form, coefficients of 1e6, a
// contamination of 1, and every sampling rate with every pair of orders. No listing, figure
// file or results file shows a number that is not finite, and every session ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/figure_checks.h"
#include "support/hostile_session.h"
#include "support/scripted_session.h"

namespace kaldervine {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedProgram;
using Lines = std::vector<std::string>;

void append(Lines& lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

// The answers of the model dialog of choice 2, for poles and zeros, each ending with its
// pauses; an operator that is absent is {"n"}.
struct ExtremeModel {
    const char* name;
    Lines poles;
    Lines zeros;
};

// Polar form: `pairs` conjugate pairs of modulus rho at 10, 20, ... degrees, then `reals`
// real roots of rho.
Lines polarRoots(int pairs, int reals, const char* rho) {
    Lines lines = {"y", "y", std::to_string(2 * pairs + reals)};
    if (2 * pairs + reals > 1) lines.push_back(std::to_string(pairs));
    for (int k = 1; k <= pairs; ++k) append(lines, {std::to_string(10 * k), rho});
    for (int k = 0; k < reals; ++k) lines.emplace_back(rho);
    append(lines, {"", ""});
    return lines;
}

// Cartesian form: pairs re +- i im, then real roots re.
Lines cartesianRoots(int pairs, int reals, const char* re, const char* im) {
    Lines lines = {"y", "n", "y", std::to_string(2 * pairs + reals)};
    if (2 * pairs + reals > 1) lines.push_back(std::to_string(pairs));
    for (int k = 0; k < pairs; ++k) append(lines, {re, im});
    for (int k = 0; k < reals; ++k) lines.emplace_back(re);
    append(lines, {"", ""});
    return lines;
}

// Coefficient form: c(k) = base^k, k = 0..n, whose auxiliary roots are the n roots of
// z^(n+1) = base^(n+1) other than base: distinct, of modulus base, stable for base < 1.
// (The Jury test's unnormalised rows cannot tell a 20-fold root such as (1 - z/2)^20 from an
// unstable one; distinct roots keep it exact enough.)
Lines geometricCoefficients(int n, double base) {
    Lines lines = {"y", "n", "n", std::to_string(n)};
    double c = 1.0;
    for (int k = 0; k <= n; ++k) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", c);
        lines.emplace_back(text);
        c *= base;
    }
    return lines;
}

Lines coefficients(const Lines& values) {
    Lines lines = {"y", "n", "n", std::to_string(values.size() - 1)};
    append(lines, values);
    return lines;
}

const std::vector<ExtremeModel> kModels = {
    {"poles of modulus 0.9999", polarRoots(1, 1, "0.9999"), {"n"}},
    {"a pole of modulus 0", polarRoots(0, 1, "0"), polarRoots(1, 0, "0")},
    {"roots on the axes",
     {"y", "n", "y", "4", "1", "0", "0.8", "-0.5", "0.7", "", ""},
     {"y", "n", "y", "3", "1", "0", "-2", "-1.5", "", ""}},
    {"order 20 in polar form", polarRoots(10, 0, "0.9"), polarRoots(9, 2, "1.2")},
    {"order 25 in polar form", polarRoots(12, 1, "0.95"), polarRoots(12, 1, "0.5")},
    {"order 20 in Cartesian form", cartesianRoots(10, 0, "0.3", "0.6"),
     cartesianRoots(5, 10, "-0.2", "0.4")},
    {"order 25 in Cartesian form", cartesianRoots(12, 1, "0.2", "-0.1"),
     cartesianRoots(12, 1, "1.1", "0.1")},
    {"order 20 by coefficients", geometricCoefficients(20, 0.9), geometricCoefficients(20, -1.5)},
    {"order 25 by coefficients", geometricCoefficients(25, 0.8), geometricCoefficients(25, 0.5)},
    {"coefficients of 1e6", coefficients({"1e6", "1", "0.5"}), coefficients({"1e6", "-1e6", "1"})},
};

// A fast folder for the many files (fsync on a memory file system costs nothing).
fs::path scratchRoot() {
    std::error_code error;
    if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
    return fs::temp_directory_path();
}

struct Scratch {
    Scratch() {
        path = scratchRoot() / ("kaldervine-extreme-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The model, its listing and every figure with its file, the sampling dialog at `rate` with
// orders p and q (and a contamination of `contamination` unless empty), the misspecified
// figures, the results file.
Lines experiment(const ExtremeModel& model, bool tex, int rate, int p, int q,
                 const std::string& contamination, const std::string& file) {
    Lines lines = {"", "1", "y", tex ? "y" : "n", "6", "2"};
    append(lines, model.poles);
    append(lines, model.zeros);
    append(lines, {"", ""});
    append(lines, {"3", "50", "", "y", "", file, "4", "", file, "5", "", file, "6", "", "1"});
    append(lines, {std::to_string(rate), std::to_string(p), std::to_string(q)});
    if (contamination.empty()) {
        lines.push_back("n");
    } else {
        append(lines, {"y", contamination});
    }
    append(lines, {"", "3", "", file, "2", "50", "", file, "4", "", file, "5"});
    append(lines, {"7", "1", file, "7", "3"});
    return lines;
}

struct Outcome {
    int status;
    bool nonFinite;
    std::string transcript;
};

Outcome runExperiment(const Lines& lines, const fs::path& file) {
    ScriptedProgram program(std::deque<std::string>(lines.begin(), lines.end()));
    // Every file is checked as soon as it is written: the next write replaces it.
    static fs::path watched;
    watched = file;
    static bool nonFinite;
    nonFinite = false;
    program.console.typedLineFilter = [](Console& console, std::string&, void*) {
        if (fs::exists(watched)) {
            nonFinite = nonFinite || testing::showsNonFiniteNumber(testing::readWholeFile(watched));
            fs::remove(watched);
        }
        (void)console;
    };
    int status = program.run();
    if (fs::exists(watched)) {
        nonFinite = nonFinite || testing::showsNonFiniteNumber(testing::readWholeFile(watched));
    }
    return {status, nonFinite || testing::showsNonFiniteNumber(program.console.transcript),
            program.console.transcript};
}

TEST(ExtremeModels, EveryModelThroughEveryFigureAndFileShowsOnlyFiniteNumbers) {
    Scratch scratch;
    const fs::path file = scratch.path / "figure";
    for (const ExtremeModel& model : kModels) {
        for (bool tex : {false, true}) {
            // At rate 8 the Yule-Walker systems of higher orders (ARMA(8, 8), and ARMA(4, 4)
            // for the poles of modulus 0.9999) exceed the condition limit and are refused, which
            // would leave the figures of the estimate unreachable; orders 2, 2 still fit.
            for (const auto& [rate, p, q, contamination] :
                 std::vector<std::tuple<int, int, int, std::string>>{
                     {3, 2, 1, ""}, {8, 2, 2, "1"}, {1, 0, 0, "1"}}) {
                const std::string where =
                    std::string(model.name) + (tex ? " TeX" : "") + " rate " + std::to_string(rate);
                auto start = std::chrono::steady_clock::now();
                auto outcome = runExperiment(
                    experiment(model, tex, rate, p, q, contamination, file.string()), file);
                EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
                EXPECT_EQ(outcome.status, 0)
                    << where << "\n"
                    << outcome.transcript.substr(
                           outcome.transcript.size() > 1500 ? outcome.transcript.size() - 1500 : 0);
                EXPECT_FALSE(outcome.nonFinite) << where;
                EXPECT_NE(outcome.transcript.find("    Name the File for the Results = "),
                          std::string::npos)
                    << where;
            }
        }
    }
}

// The Cairo forms of every figure of every model: an SVG (text, whose coordinates would show
// a number that is not finite) and a PDF in the TeX form with its wrapper and EPS beside it.
TEST(ExtremeModels, EveryModelThroughEveryCairoFigureDrawsOnlyFiniteNumbers) {
    Scratch scratch;
    for (const auto& [name, tex] : {std::pair{"figure.svg", false}, {"figure.pdf", true}}) {
        const fs::path file = scratch.path / name;
        for (const ExtremeModel& model : kModels) {
            const std::string where = std::string(model.name) + " " + name;
            auto outcome = runExperiment(experiment(model, tex, 3, 2, 1, "", file.string()), file);
            EXPECT_EQ(outcome.status, 0) << where;
            if (!tex) {
                EXPECT_FALSE(outcome.nonFinite) << where;
            }
            EXPECT_EQ(outcome.transcript.find("was not written"), std::string::npos) << where;
            EXPECT_NE(outcome.transcript.find("Pole-zero figure written to " + file.string()),
                      std::string::npos)
                << where;
        }
    }
}

// The misspecification figures and the results file after the sampling dialog.
Lines samplingSweep(const ExtremeModel& model, int rate, int p, int q, const std::string& file) {
    Lines lines = {"", "1", "y", "n", "6", "2"};
    append(lines, model.poles);
    append(lines, model.zeros);
    append(lines, {"", "", "6", "", file, "", "1"});
    append(lines, {std::to_string(rate), std::to_string(p), std::to_string(q), "y", "1", ""});
    append(lines, {"3", "", file, "2", "10", "", file, "4", "", file, "5"});
    append(lines, {"7", "1", file, "7", "3"});
    return lines;
}

// Some fits cannot be made (the sampling dialog says so and the plots ask for it again), so
// the session need not follow its script to the end; it must end, and show only numbers.
TEST(ExtremeModels, EverySamplingRateWithEveryPairOfOrdersShowsOnlyFiniteNumbers) {
    Scratch scratch;
    const fs::path file = scratch.path / "figure";
    const ExtremeModel& model = kModels[2];  // roots on the axes: poles and zeros
    for (int rate = 1; rate <= 8; ++rate) {
        for (int p = 0; p <= 8; ++p) {
            for (int q = 0; q <= 8; ++q) {
                const std::string where = "rate " + std::to_string(rate) + " p " +
                                          std::to_string(p) + " q " + std::to_string(q);
                auto outcome = runExperiment(samplingSweep(model, rate, p, q, file.string()), file);
                EXPECT_TRUE(outcome.status == 0 || outcome.status == 3) << where;
                EXPECT_FALSE(outcome.nonFinite) << where;
            }
        }
    }
}

}  // namespace
}  // namespace kaldervine
