// The model of an experiment file, read through the entry forms' and the model dialog's rules.
#include "experiments/experiment_model.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dialogs/model_dialog.h"
#include "dialogs/polynomial_entry.h"
#include "numerics/roots/polynomial_roots.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// The keys of one operator's forms, and whether its roots must lie inside the unit circle.
struct OperatorKeys {
    std::string_view polar;
    std::string_view cartesian;
    std::string_view real;
    std::string_view coefficients;
    bool denominator;
};

constexpr OperatorKeys kPoleKeys{"poles", "cartesian_poles", "real_poles", "ar", true};
constexpr OperatorKeys kZeroKeys{"zeros", "cartesian_zeros", "real_zeros", "ma", false};

// The fields of the model that one operator fills.
struct OperatorFields {
    std::int16_t& order;
    std::int16_t& pairs;
    RealVector& coefficients;
    ComplexVector& roots;
    ComplexVector& polarRoots;
};

bool refuse(EntryRefusal& refusal, std::string reason, const toml::node* where) {
    refusal.reason = std::move(reason);
    refusal.where = where;
    return false;
}

// The dialog's lines of a reason, on one line.
std::string oneLine(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return reason;
}

bool readReal(const toml::node& node, double& value) {
    if (!node.is_floating_point() && !node.is_integer()) return false;
    value = node.value<double>().value_or(0.0);
    return true;
}

// One element of a list: a number (`width` 1) or an array of two numbers, appended to `out`.
bool readElement(const toml::node& element, std::size_t width, std::vector<double>& out) {
    double first = 0.0;
    if (width == 1) {
        if (!readReal(element, first)) return false;
        out.push_back(first);
        return true;
    }
    const toml::array* pair = element.as_array();
    double second = 0.0;
    if (pair == nullptr || pair->size() != 2 || !readReal(*pair->get(0), first) ||
        !readReal(*pair->get(1), second)) {
        return false;
    }
    out.push_back(first);
    out.push_back(second);
    return true;
}

// A list of numbers (`width` 1) or of pairs of numbers (`width` 2), flattened into `out`.
bool readNumbers(const toml::node& entry, std::string_view key, std::size_t width,
                 std::vector<double>& out, EntryRefusal& refusal) {
    const std::string wanted =
        std::string(key) + " must be a list of " + (width == 1 ? "numbers" : "[a, b] pairs");
    const toml::array* array = entry.as_array();
    if (array == nullptr) return refuse(refusal, wanted, &entry);
    for (const toml::node& element : *array) {
        if (!readElement(element, width, out)) return refuse(refusal, wanted, &element);
    }
    return true;
}

// The element that holds number `index` of a flattened list of `width`-wide elements.
const toml::node* elementAt(const toml::node& entry, std::size_t index, std::size_t width) {
    const toml::array* array = entry.as_array();
    return array == nullptr ? &entry : array->get(index / width);
}

// Root i (1..n) of a root form from its typed numbers (a, b): a pair's (theta, rho) or
// (re, im), whose second root (`conjugate`) is the first's conjugate, or a real root a.
// False with the reason when the form's rules refuse it.
bool placeRoot(int i, double a, double b, bool pair, bool conjugate, bool polar,
               const OperatorKeys& keys, OperatorFields& fields, std::string& reason) {
    const Complex root = !polar ? Complex{a, b}
                         : pair ? Complex{a, b}
                                : Complex{a < 0.0 ? 180.0 : 0.0, std::fabs(a)};
    reason = polar ? polarRootRefusal(root.re, root.im, keys.denominator)
                   : cartesianRootRefusal(root.re, root.im, keys.denominator);
    if (!reason.empty()) return false;
    if (polar) {
        fields.polarRoots[i] = conjugate ? Complex{-root.re, root.im} : root;
        fields.roots[i] = cartesianFromPolar(fields.polarRoots[i]);
    } else {
        fields.roots[i] = conjugate ? Complex{root.re, -root.im} : root;
        fields.polarRoots[i] = polarFromCartesian(fields.roots[i]);
    }
    return true;
}

// The root forms: pairs (polar or Cartesian) first, roots 2k-1 and 2k, then the real roots.
bool readRootForm(const toml::node* pairsEntry, const toml::node* realsEntry, bool polar,
                  const OperatorKeys& keys, OperatorFields& fields, EntryRefusal& refusal) {
    std::vector<double> pairs;
    std::vector<double> reals;
    const std::string_view pairsKey = polar ? keys.polar : keys.cartesian;
    if (pairsEntry != nullptr && !readNumbers(*pairsEntry, pairsKey, 2, pairs, refusal))
        return false;
    if (realsEntry != nullptr && !readNumbers(*realsEntry, keys.real, 1, reals, refusal))
        return false;
    const std::size_t n = pairs.size() + reals.size();
    const toml::node* entry = pairsEntry != nullptr ? pairsEntry : realsEntry;
    if (n > static_cast<std::size_t>(kMaxRoots)) {
        return refuse(refusal, "an operator has at most 25 roots", entry);
    }
    fields.order = static_cast<std::int16_t>(n);
    fields.pairs = static_cast<std::int16_t>(pairs.size() / 2);
    for (std::size_t k = 0; k < n; ++k) {
        const bool pair = k < pairs.size();
        const double a = pair ? pairs[k - k % 2] : reals[k - pairs.size()];
        const double b = pair ? pairs[k - k % 2 + 1] : 0.0;
        std::string reason;
        const auto i = static_cast<int>(k + 1);
        if (!placeRoot(i, a, b, pair, pair && k % 2 == 1, polar, keys, fields, reason)) {
            const toml::node* where =
                pair ? elementAt(*pairsEntry, k, 2) : elementAt(*realsEntry, k - pairs.size(), 1);
            return refuse(refusal, "root " + integerText(i) + ": " + oneLine(reason), where);
        }
    }
    ComplexVector working{};
    coefficientsFromRoots(fields.order, fields.roots, working);
    const std::string reason = expansionRefusal(fields.order, working);
    if (!reason.empty()) return refuse(refusal, oneLine(reason), entry);
    fields.coefficients = realParts(fields.order, working);
    return true;
}

// The coefficient form: c(0..n), n = 0..25, as typed.
bool readCoefficientForm(const toml::node& entry, const OperatorKeys& keys, OperatorFields& fields,
                         EntryRefusal& refusal) {
    std::vector<double> values;
    if (!readNumbers(entry, keys.coefficients, 1, values, refusal)) return false;
    if (values.empty() || values.size() > static_cast<std::size_t>(kMaxRoots) + 1) {
        return refuse(refusal, std::string(keys.coefficients) + " must hold 1 to 26 coefficients",
                      &entry);
    }
    fields.order = static_cast<std::int16_t>(values.size() - 1);
    ComplexVector working{};
    for (std::size_t i = 0; i < values.size(); ++i) working[i] = {values[i], 0.0};
    const std::string reason = coefficientsRefusal(fields.order, working, keys.denominator);
    if (!reason.empty()) return refuse(refusal, oneLine(reason), &entry);
    fields.coefficients = realParts(fields.order, working);
    if (fields.order >= 1) {
        rootsFromCoefficients(fields.order, fields.coefficients, fields.roots, fields.polarRoots);
    }
    return true;
}

// One operator from whichever form its keys give; none: the operator 1.
bool readOperator(const toml::table& table, const OperatorKeys& keys, OperatorFields& fields,
                  EntryRefusal& refusal) {
    const toml::node* polar = table.get(keys.polar);
    const toml::node* cartesian = table.get(keys.cartesian);
    const toml::node* reals = table.get(keys.real);
    const toml::node* coefficients = table.get(keys.coefficients);
    fields.order = 0;
    fields.pairs = 0;
    if (coefficients != nullptr && (polar != nullptr || cartesian != nullptr || reals != nullptr)) {
        return refuse(refusal, "give " + std::string(keys.coefficients) + " or the roots, not both",
                      coefficients);
    }
    if (polar != nullptr && cartesian != nullptr) {
        return refuse(
            refusal,
            "give " + std::string(keys.polar) + " or " + std::string(keys.cartesian) + ", not both",
            cartesian);
    }
    if (coefficients != nullptr) return readCoefficientForm(*coefficients, keys, fields, refusal);
    if (polar == nullptr && cartesian == nullptr && reals == nullptr) {
        fields.coefficients[0] = 1.0;
        return true;
    }
    return readRootForm(cartesian != nullptr ? cartesian : polar, reals, cartesian == nullptr, keys,
                        fields, refusal);
}

// The first of the operator's entries that the table holds, for a refusal of the whole operator.
const toml::node* operatorEntry(const toml::table& table, const OperatorKeys& keys) {
    for (std::string_view key : {keys.polar, keys.cartesian, keys.real, keys.coefficients}) {
        if (const toml::node* entry = table.get(key)) return entry;
    }
    return nullptr;
}

bool knownKey(std::string_view key) {
    for (const OperatorKeys* keys : {&kPoleKeys, &kZeroKeys}) {
        if (key == keys->polar || key == keys->cartesian || key == keys->real ||
            key == keys->coefficients) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool readExperimentModel(const toml::table& table, ArmaModel& model, EntryRefusal& refusal) {
    for (const auto& [key, value] : table) {
        if (!knownKey(key.str())) {
            return refuse(refusal,
                          "unknown entry '" + std::string(key.str()) +
                              "' in [model] (poles, cartesian_poles, real_poles, ar, and zeros, "
                              "cartesian_zeros, real_zeros, ma)",
                          &value);
        }
    }
    resetModel(model);
    OperatorFields poles{model.arOrder, model.arPairs, model.alpha, model.poles, model.polarPoles};
    if (!readOperator(table, kPoleKeys, poles, refusal)) return false;
    const std::string gain = denominatorRefusal(model.alpha, model.arOrder, model.poles);
    if (!gain.empty()) return refuse(refusal, oneLine(gain), operatorEntry(table, kPoleKeys));
    OperatorFields zeros{model.maOrder, model.maPairs, model.mu, model.zeros, model.polarZeros};
    if (!readOperator(table, kZeroKeys, zeros, refusal)) return false;
    const std::string whole = modelRefusal(model);
    if (!whole.empty()) return refuse(refusal, oneLine(whole), nullptr);
    ArmaModel estimated;
    markSpecified(model, estimated);
    computeListedAutocovariances(model);
    return true;
}

}  // namespace kaldervine
