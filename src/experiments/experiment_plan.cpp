// The plan's entries read from TOML values, the checks of a whole plan, and its cells.
#include "experiments/experiment_plan.h"

#include <algorithm>
#include <cmath>

#include "records/number_notation.h"

namespace kaldervine {
namespace {

// Turns TOML values into plan lists, checks the plan as a whole, and expands it into cells.
// readPlanEntry picks a reader by the entry's name. A list reader collects into a local vector and
// assigns it to the plan only after the last check, so a refused entry leaves the plan as it was
// and an accepted one replaces the default. completePlan then checks what no single entry can
// show, and planCells takes the cross product of the lists.
constexpr std::int16_t kMaxAutocorrelations = 201;  // lags 0..200 of the model's vectors

// A list entry's elements: the array's, or the single value itself.
std::vector<const toml::node*> elementsOf(const toml::node& value) {
    // The pointers borrow from `value`, which must outlive them and any refusal that names one. An
    // empty array gives an empty vector, which the list readers refuse themselves.
    std::vector<const toml::node*> elements;
    if (const toml::array* array = value.as_array()) {
        for (const toml::node& element : *array) elements.push_back(&element);
    } else {
        elements.push_back(&value);
    }
    return elements;
}

// Always returns false, so that a reader can record its reason and fail in one statement.
bool refuse(EntryRefusal& refusal, std::string reason, const toml::node* where) {
    refusal.reason = std::move(reason);
    refusal.where = where;
    return false;
}

// Distinct whole numbers in first..last.
bool readWholeList(const toml::node& value, std::string_view name, std::int16_t first,
                   std::int16_t last, std::vector<std::int16_t>& out, EntryRefusal& refusal) {
    const std::string range = integerText(first) + " to " + integerText(last);
    std::vector<std::int16_t> read;
    for (const toml::node* element : elementsOf(value)) {
        // value_exact takes TOML integers only, so 3.0 is refused although it is whole. The range
        // is checked in 64 bits, before the cast to 16 bits could wrap a large number.
        const std::optional<std::int64_t> number = element->value_exact<std::int64_t>();
        if (!number || *number < first || *number > last) {
            return refuse(refusal, std::string(name) + " must be whole numbers from " + range,
                          element);
        }
        const auto whole = static_cast<std::int16_t>(*number);
        if (std::find(read.begin(), read.end(), whole) != read.end()) {
            return refuse(refusal, std::string(name) + " lists " + integerText(whole) + " twice",
                          element);
        }
        read.push_back(whole);
    }
    // Only an empty array gets here, so there is no element to blame and the refusal names the
    // whole value.
    if (read.empty()) return refuse(refusal, std::string(name) + " is empty", &value);
    out = read;
    return true;
}

// Distinct fractions in 0..1, whole numbers allowed.
bool readFractions(const toml::node& value, std::vector<double>& out, EntryRefusal& refusal) {
    std::vector<double> read;
    for (const toml::node* element : elementsOf(value)) {
        const std::optional<double> number = element->value<double>();
        // Integers are let in so that 0 and 1 can be written without a decimal point; the explicit
        // type test keeps out nodes that value() might convert from something other than a number.
        const bool numeric = element->is_floating_point() || element->is_integer();
        // The range is tested in the positive and then negated: TOML can write nan, which fails
        // both comparisons and so is refused, whereas `< 0 || > 1` would let it through.
        if (!numeric || !number || !(*number >= 0.0 && *number <= 1.0)) {
            return refuse(refusal, "contamination must be fractions from 0 to 1", element);
        }
        if (std::find(read.begin(), read.end(), *number) != read.end()) {
            return refuse(refusal, "contamination lists a fraction twice", element);
        }
        read.push_back(*number);
    }
    if (read.empty() || read.size() > kMaxPlanContaminations) {
        return refuse(refusal, "contamination must list 1 to 100 fractions", &value);
    }
    out = read;
    return true;
}

bool readFits(const toml::node& value, std::vector<FitMethod>& out, EntryRefusal& refusal) {
    std::vector<FitMethod> read;
    for (const toml::node* element : elementsOf(value)) {
        const std::optional<std::string_view> name = element->value<std::string_view>();
        FitMethod method = FitMethod::Autocovariances;
        // A node that is not a string leaves `name` empty, which equals neither name and is
        // refused below. Past this chain `name` holds a value, as the duplicate message needs.
        if (name == fitName(FitMethod::Likelihood)) {
            method = FitMethod::Likelihood;
        } else if (name != fitName(FitMethod::Autocovariances)) {
            return refuse(refusal, "fits must be \"autocovariances\" or \"likelihood\"", element);
        }
        if (std::find(read.begin(), read.end(), method) != read.end()) {
            return refuse(refusal, "fits lists \"" + std::string(*name) + "\" twice", element);
        }
        read.push_back(method);
    }
    if (read.empty()) return refuse(refusal, "fits is empty", &value);
    out = read;
    return true;
}

bool readAutocorrelations(const toml::node& value, std::int16_t& out, EntryRefusal& refusal) {
    const std::optional<std::int64_t> number = value.value_exact<std::int64_t>();
    // The lower bound of 2 is what p = q = 0 needs (0 + 0 + 2). It also keeps 0 free to mean "not
    // given", which completePlan relies on.
    if (!number || *number < 2 || *number > kMaxAutocorrelations) {
        return refuse(refusal, "autocorrelations must be a whole number from 2 to 201", &value);
    }
    out = static_cast<std::int16_t>(*number);
    return true;
}

// The cells of one rate and contamination: p, then q, then the fits.
void appendOrderCells(const ExperimentPlan& plan, std::int16_t rate, double contamination,
                      std::vector<PlanCell>& cells) {
    // With arOrders {1, 2}, maOrders {0} and both fits, this appends (1,0) twice, once for each
    // fit, then (2,0) twice.
    for (const std::int16_t p : plan.arOrders) {
        for (const std::int16_t q : plan.maOrders) {
            for (const FitMethod fit : plan.fits) cells.push_back({rate, contamination, p, q, fit});
        }
    }
}

}  // namespace

bool readPlanEntry(ExperimentPlan& plan, std::string_view name, const toml::node& value,
                   EntryRefusal& refusal) {
    if (name == "rates") return readWholeList(value, name, 1, kMaxPlanRate, plan.rates, refusal);
    if (name == "ar_orders") {
        return readWholeList(value, name, 0, kMaxPlanOrder, plan.arOrders, refusal);
    }
    if (name == "ma_orders") {
        return readWholeList(value, name, 0, kMaxPlanOrder, plan.maOrders, refusal);
    }
    if (name == "fits") return readFits(value, plan.fits, refusal);
    if (name == "contamination") return readFractions(value, plan.contamination, refusal);
    if (name == "autocorrelations") {
        return readAutocorrelations(value, plan.autocorrelations, refusal);
    }
    // The name itself is at fault here, not its value, so no node is passed.
    return refuse(refusal,
                  "unknown entry '" + std::string(name) +
                      "' (rates, ar_orders, ma_orders, fits, contamination, autocorrelations)",
                  nullptr);
}

std::string completePlan(ExperimentPlan& plan) {
    if (plan.rates.empty()) return "the plan has no rates";
    if (plan.arOrders.empty()) return "the plan has no ar_orders";
    if (plan.maOrders.empty()) return "the plan has no ma_orders";
    // The lists must be known to hold something before max_element is dereferenced, hence the
    // checks above. Every p meets every q, so the two maxima do share a cell: arOrders {1, 3} and
    // maOrders {0, 2} give 3 + 2 = 5, so 7 autocorrelations, lags 0..6.
    const int largest = *std::max_element(plan.arOrders.begin(), plan.arOrders.end()) +
                        *std::max_element(plan.maOrders.begin(), plan.maOrders.end());
    const auto needed = static_cast<std::int16_t>(largest + 2);
    // Writes the default into the plan, so this must run before anything uses the number of
    // autocorrelations.
    if (plan.autocorrelations == 0) plan.autocorrelations = needed;
    if (plan.autocorrelations < needed) {
        return "autocorrelations must be at least " + integerText(needed) +
               ", the largest p + q + 2 of the plan";
    }
    return {};
}

std::vector<PlanCell> planCells(const ExperimentPlan& plan) {
    std::vector<PlanCell> cells;
    for (const std::int16_t rate : plan.rates) {
        for (const double contamination : plan.contamination) {
            appendOrderCells(plan, rate, contamination, cells);
        }
    }
    return cells;
}

// readFits compares against these same strings, so the accepted spelling and the written one
// cannot drift apart. Any method other than Likelihood gets the second name, so a new method needs
// its own case.
std::string_view fitName(FitMethod method) {
    return method == FitMethod::Likelihood ? "likelihood" : "autocovariances";
}

}  // namespace kaldervine
