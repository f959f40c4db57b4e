// The plan of an experiment: the sampling rates, the fitted orders, the contamination
// fractions, the fits and the number of sampled autocorrelations; its entries as an experiment
// file or a command-line option gives them, and the cells it runs, in the plan's order.
#pragma once

#include <toml++/toml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/fit_method.h"

namespace kaldervine {

constexpr std::int16_t kMaxPlanRate = 8;   // the sampling dialog's rates 1..8
constexpr std::int16_t kMaxPlanOrder = 8;  // and its orders 0..8
constexpr std::size_t kMaxPlanContaminations = 100;

struct ExperimentPlan {
    std::vector<std::int16_t> rates;     // distinct, each 1..8
    std::vector<std::int16_t> arOrders;  // distinct, each 0..8
    std::vector<std::int16_t> maOrders;  // distinct, each 0..8
    std::vector<FitMethod> fits{FitMethod::Autocovariances};
    std::vector<double> contamination{0.0};  // fractions of the process variance, 0..1
    // Sampled autocorrelations listed per rate, lags 0..autocorrelations-1; 0 until given,
    // then at least (largest p) + (largest q) + 2, the lags 0..p+q+1 every fit samples.
    std::int16_t autocorrelations = 0;
};

// One fit of the plan: the rate, the contamination, the orders and the method.
struct PlanCell {
    std::int16_t rate = 1;
    double contamination = 0.0;
    std::int16_t p = 0;
    std::int16_t q = 0;
    FitMethod fit = FitMethod::Autocovariances;
};

// The plan's entries by their names in the file ("rates", "ar_orders", "ma_orders", "fits",
// "contamination", "autocorrelations"); the command line writes '-' for '_'.
inline constexpr std::string_view kPlanEntryNames[] = {
    "rates", "ar_orders", "ma_orders", "fits", "contamination", "autocorrelations"};

// A refusal of an entry: the reason in words and the node it names (null: the entry itself).
struct EntryRefusal {
    std::string reason;
    const toml::node* where = nullptr;
};

// Reads the entry `name` of kPlanEntryNames from `value` into the plan. False, with the
// reason and the offending element, when it is not a list of the entry's values (a single
// value counts as a list of one; autocorrelations is one whole number).
bool readPlanEntry(ExperimentPlan& plan, std::string_view name, const toml::node& value,
                   EntryRefusal& refusal);
// The checks of a whole plan: rates and orders given, enough autocorrelations (their default
// filled in). The reason, or empty.
std::string completePlan(ExperimentPlan& plan);

// Every cell, rates outermost, then contamination, p, q and the fits innermost, so that the
// fits of one rate, contamination and orders stand side by side.
std::vector<PlanCell> planCells(const ExperimentPlan& plan);

// "autocovariances" or "likelihood", as files and records name the methods.
std::string_view fitName(FitMethod method);

}  // namespace kaldervine
