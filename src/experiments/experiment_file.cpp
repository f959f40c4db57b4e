// The experiment file read by toml++: its tables, its entries and the places its reasons name.
// toml++ reports a document that is not TOML by an exception: it is caught here and becomes the
// reason with the place it gives.
#include "experiments/experiment_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "experiments/experiment_model.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// "name:line:column".
std::string place(const std::string& name, const toml::source_position& where) {
    return name + ":" + integerText(static_cast<int>(where.line)) + ":" +
           integerText(static_cast<int>(where.column));
}

std::string located(const std::string& name, const toml::source_position& where,
                    std::string_view what) {
    return place(name, where) + ": " + std::string(what);
}

// The place of a refusal: its node, else the node of the entry or table it belongs to.
std::string locatedRefusal(const std::string& name, const EntryRefusal& refusal,
                           const toml::node& fallback) {
    // A refusal without a node still gets a position: the plan entry being read, or the [model]
    // table when the model as a whole is refused.
    const toml::node& where = refusal.where != nullptr ? *refusal.where : fallback;
    return located(name, where.source().begin, refusal.reason);
}

bool readPlanTable(const toml::table& table, const std::string& name, ExperimentPlan& plan,
                   std::string& reason) {
    // toml++ keeps a table sorted by key, so with several bad entries the one reported is the
    // first by name, not necessarily the first in the file.
    for (const auto& [key, value] : table) {
        EntryRefusal refusal;
        if (!readPlanEntry(plan, key.str(), value, refusal)) {
            reason = locatedRefusal(name, refusal, value);
            return false;
        }
    }
    return true;
}

// The document's two tables: [model] required, [plan] when `planWanted`.
bool readTables(const toml::table& document, const std::string& name, ExperimentFile& file,
                std::string& reason) {
    for (const auto& [key, value] : document) {
        // A key with the right name but the wrong kind, such as plan = 3, is refused here too.
        // After this loop a null from as_table() can therefore only mean that the table is absent.
        if ((key.str() != "model" && key.str() != "plan") || !value.is_table()) {
            reason = located(name, value.source().begin,
                             "unknown entry '" + std::string(key.str()) +
                                 "' (the file holds the tables [model] and [plan])");
            return false;
        }
    }
    const toml::table* model = document["model"].as_table();
    if (model == nullptr) {
        reason = located(name, {1, 1}, "the file has no [model] table");
        return false;
    }
    EntryRefusal refusal;
    // The model is read before the plan, so when both are wrong the reason names the model's
    // fault.
    if (!readExperimentModel(*model, file.model, refusal)) {
        reason = locatedRefusal(name, refusal, *model);
        return false;
    }
    const toml::table* plan = document["plan"].as_table();
    const toml::source_position where =
        plan != nullptr ? plan->source().begin : toml::source_position{1, 1};
    // Set before the plan's entries are read and kept as text, because the nodes and their
    // positions go away with the parsed document. Without a [plan] table it reads, for a file
    // a.toml, "a.toml:1:1".
    file.planPlace = place(name, where);
    // A missing plan is accepted and leaves `file.plan` as the caller passed it.
    return plan == nullptr || readPlanTable(*plan, name, file.plan, reason);
}

bool readWholeFile(const std::string& name, std::string& text, std::string& reason) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        reason = name + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        reason = name + ": " + std::strerror(errno);
        return false;
    }
    // An empty file arrives here as empty text, which is valid TOML, and is refused later for
    // having no [model] table.
    text = contents.str();
    return true;
}

// The option's value as the TOML value of its entry: a list for every entry but the one
// number; the names of fits quoted.
std::string optionAsToml(std::string_view entry, const std::string& value) {
    if (entry == "autocorrelations") return value;
    // The typed commas already separate TOML elements, so 0,1,2 only needs brackets to become
    // [0,1,2].
    if (entry != "fits") return "[" + value + "]";
    std::string quoted = "[\"";
    // Each comma closes one quoted name and opens the next: a,b becomes ["a","b"]. Blanks around a
    // comma stay inside the names.
    for (const char c : value) quoted += c == ',' ? std::string("\",\"") : std::string(1, c);
    return quoted + "\"]";
}

}  // namespace

// On false `file` may be partly filled: a refused plan, for instance, leaves the model already
// stored. Callers should use it only after true.
bool readExperimentText(std::string_view text, const std::string& name, ExperimentFile& file,
                        std::string& reason) {
    toml::table document;
    try {
        document = toml::parse(text, name);
    } catch (const toml::parse_error& failure) {
        reason = located(name, failure.source().begin, failure.description());
        return false;
    }
    return readTables(document, name, file, reason);
}

bool readExperimentFile(const std::string& name, ExperimentFile& file, std::string& reason) {
    std::string text;
    // The order matters: the text is parsed only once it has been read whole, and `reason` comes
    // from whichever step failed.
    return readWholeFile(name, text, reason) && readExperimentText(text, name, file, reason);
}

bool readExperimentModelFile(const std::string& name, ArmaModel& model, std::string& reason) {
    // Reading into a local file keeps the caller's model unchanged on failure. A [plan] table that
    // is present is still checked, so a bad one refuses the model as well.
    ExperimentFile file;
    if (!readExperimentFile(name, file, reason)) return false;
    model = file.model;
    return true;
}

bool applyPlanOption(ExperimentPlan& plan, const std::string& option, const std::string& value,
                     std::string& reason) {
    // Drops the leading "--", so "--ar-orders" becomes "ar_orders" after the replacement below.
    // The option must have at least two characters, or substr throws.
    std::string entry = option.substr(2);
    std::replace(entry.begin(), entry.end(), '-', '_');
    const std::string invalid = "invalid argument '" + value + "' for '" + option + "'";
    toml::table parsed;
    try {
        // Parsing the value as a one-entry document lets readPlanEntry apply the same rules to an
        // option as to a file entry.
        parsed = toml::parse("value = " + optionAsToml(entry, value));
    } catch (const toml::parse_error&) {
        reason = invalid + " (a comma-separated list)";
        return false;
    }
    EntryRefusal refusal;
    if (!readPlanEntry(plan, entry, *parsed.get("value"), refusal)) {
        // Only the reason is used, not the refusal's node: its line and column would refer to the
        // text assembled above, which the user never typed.
        reason = invalid + " (" + refusal.reason + ")";
        return false;
    }
    return true;
}

}  // namespace kaldervine
