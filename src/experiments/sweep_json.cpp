// The JSON of the sweep's records, built as nlohmann::ordered_json values (keys in the order
// the records name them) and written here, numbers through shortestText.
#include "experiments/sweep_json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "records/number_notation.h"

namespace kaldervine {
namespace {

using Json = nlohmann::ordered_json;

// Declared ahead of its definition because the recursion is mutual: appendObject and appendArray
// call it for what they hold, and it calls them for nested values. The recursion ends at a number,
// string, boolean or null.
void appendJson(const Json& value, std::string& out);

// JSON has no notation for an infinity or a NaN, so writing null keeps the text parseable.
void appendNumber(double value, std::string& out) {
    out.append(std::isfinite(value) ? shortestText(value) : std::string("null"));
}

void appendObject(const Json& value, std::string& out) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        // Dumping the key as a Json string gives it its quotes and escapes any character that JSON
        // does not allow bare.
        out.append(Json(key).dump()).push_back(':');
        appendJson(member, out);
    }
    out.push_back('}');
}

void appendArray(const Json& value, std::string& out) {
    out.push_back('[');
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out.push_back(',');
        appendJson(value[i], out);
    }
    out.push_back(']');
}

// Compact JSON; floating-point numbers in their shortest round-trip form.
void appendJson(const Json& value, std::string& out) {
    if (value.is_object()) {
        appendObject(value, out);
    } else if (value.is_array()) {
        appendArray(value, out);
    } else if (value.is_number_float()) {
        appendNumber(value.get<double>(), out);
    } else {
        // Integers, strings, booleans and null need no notation of their own, so the library
        // writes them; an int such as iterations gets no decimal point.
        out.append(value.dump());
    }
}

std::string jsonText(const Json& value) {
    std::string out;
    appendJson(value, out);
    return out;
}

// Starting from Json::array() makes an empty vector come out as [], where a default Json would be
// null.
Json rootsJson(const std::vector<RootRecord>& roots) {
    Json list = Json::array();
    for (const RootRecord& root : roots) {
        // The braces hold pairs that each begin with a string, which the library reads as one
        // object, so each root adds a single element to the list.
        list.push_back({{"re", root.re},
                        {"im", root.im},
                        {"modulus", root.modulus},
                        {"argument", root.argument}});
    }
    return list;
}

Json verdictsJson(const std::vector<VerdictRecord>& verdicts) {
    Json list = Json::array();
    for (const VerdictRecord& verdict : verdicts) {
        list.push_back({{"code", verdict.code}, {"sentence", verdict.sentence}});
    }
    return list;
}

Json cellJson(const CellRecord& record) {
    const PlanCell& cell = record.cell;
    Json json = {{"rate", cell.rate},
                 {"contamination", cell.contamination},
                 {"p", cell.p},
                 {"q", cell.q},
                 {"fit", fitName(cell.fit)},
                 {"status", record.status}};
    // A cell without an estimate ends here, with its reason and none of the estimate's keys, so
    // the record's default zeros are never written as results. A fitted cell has no "reason" key.
    if (!record.fitted) {
        json["reason"] = record.reason;
        return json;
    }
    json["verdicts"] = verdictsJson(record.verdicts);
    json["varEpsilon"] = record.varEpsilon;
    json["alpha"] = record.alpha;
    json["mu"] = record.mu;
    json["poles"] = rootsJson(record.poles);
    json["zeros"] = rootsJson(record.zeros);
    json["iterations"] = record.iterations;
    return json;
}

Json processJson(const ProcessRecord& record) {
    Json json = {{"rate", record.rate}, {"gamma0", record.gamma0}};
    if (record.sampled) {
        json["autocorrelations"] = record.autocorrelations;
    } else {
        // The key stays in the record either way: null says that the autocorrelations could not be
        // computed, which an empty array would not.
        json["autocorrelations"] = nullptr;
    }
    json["effectivePoles"] = rootsJson(record.effectivePoles);
    return json;
}

// Only the coefficients in use are written, index 0 up to the order: arOrder 2 gives alpha(0),
// alpha(1) and alpha(2). Each vector must hold at least its order plus one values.
Json modelJson(const ArmaModel& model) {
    RealVector alpha = model.alpha;
    RealVector mu = model.mu;
    return {{"alpha", std::vector<double>(alpha.begin(), alpha.begin() + model.arOrder + 1)},
            {"mu", std::vector<double>(mu.begin(), mu.begin() + model.maOrder + 1)},
            {"gamma0", model.gamma[0]}};
}

Json planJson(const ExperimentPlan& plan) {
    Json fits = Json::array();
    // The names come from fitName, as in cellJson, so a cell's "fit" matches an entry of this
    // list.
    for (const FitMethod fit : plan.fits) fits.push_back(fitName(fit));
    return {{"rates", plan.rates},
            {"ar_orders", plan.arOrders},
            {"ma_orders", plan.maOrders},
            {"fits", fits},
            {"contamination", plan.contamination},
            {"autocorrelations", plan.autocorrelations}};
}

// "[\n" and each item on its own line, then "]".
template <typename Record, typename ToJson>
std::string listText(const std::vector<Record>& records, ToJson toJson) {
    // Two records give "[\n{..},\n{..}\n]" and none gives "[\n]", both valid JSON.
    std::string text = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text.append(i == 0 ? "\n" : ",\n").append(jsonText(toJson(records[i])));
    }
    return text + "\n]";
}

}  // namespace

std::string sweepJson(const ArmaModel& model, const ExperimentPlan& plan,
                      const SweepResult& result) {
    // The outer object is put together as text, because dumping one whole Json value would give no
    // control over the line breaks between records.
    std::string text = "{\"model\":" + jsonText(modelJson(model)) + ",\n";
    text += "\"plan\":" + jsonText(planJson(plan)) + ",\n";
    text += "\"processes\":" + listText(result.processes, processJson) + ",\n";
    text += "\"cells\":" + listText(result.cells, cellJson) + "}\n";
    return text;
}

std::string sweepJsonLines(const SweepResult& result) {
    std::string text;
    for (const ProcessRecord& process : result.processes) {
        Json json = {{"record", "process"}};
        // An ordered_json appends new keys in the order they arrive, so "record", set first, stays
        // in front of the merged ones.
        json.update(processJson(process));
        text += jsonText(json) + "\n";
    }
    for (const CellRecord& cell : result.cells) {
        Json json = {{"record", "cell"}};
        json.update(cellJson(cell));
        // The compact text holds no raw line break, since dump escapes those inside strings; the
        // one added here therefore ends exactly one record.
        text += jsonText(json) + "\n";
    }
    return text;
}

}  // namespace kaldervine
