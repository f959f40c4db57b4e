// The CSV table of the sweep's cells.
#include "experiments/sweep_csv.h"

#include <algorithm>
#include <cmath>

#include "records/number_notation.h"

namespace kaldervine {
namespace {

// Writes the sweep's cells as a rectangular table whose width depends on the largest p and q among
// them. sweepCsv finds those two orders and hands them to both header and cellFields, which must
// list the same columns in the same order, since nothing ties a name to its field but position.
// Orders a cell lacks are padded with empty fields, and appendFields quotes and joins each line.
// These part names likewise follow the order in which appendRoots writes the parts.
constexpr const char* kRootParts[] = {"re", "im", "modulus", "argument"};

// A field quoted when it holds a comma, a quote or a line end; quotes doubled.
std::string field(const std::string& text) {
    // Text without special characters passes unchanged; otherwise a "b", c becomes "a ""b"", c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string number(double value) {
    // NaN and the infinities become an empty field, the same as a value the cell does not have.
    return std::isfinite(value) ? shortestText(value) : std::string();
}

// The line's fields parted by commas.
void appendFields(std::string& line, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line.push_back(',');
        line.append(field(fields[i]));
    }
    line.push_back('\n');
}

// Ten fixed names, one for each coefficient, four for each root and the iterations: 11 + 5(P + Q)
// columns, so 26 for P = 2 and Q = 1.
std::vector<std::string> header(int largestP, int largestQ) {
    std::vector<std::string> names = {
        "rate",     "contamination",     "p",         "q", "fit", "status", "reason",
        "verdicts", "verdict_sentences", "varEpsilon"};
    for (int i = 1; i <= largestP; ++i) names.push_back("alpha" + integerText(i));
    for (int i = 1; i <= largestQ; ++i) names.push_back("mu" + integerText(i));
    for (const char* root : {"pole", "zero"}) {
        const int count = root[0] == 'p' ? largestP : largestQ;
        for (int i = 1; i <= count; ++i) {
            for (const char* part : kRootParts) {
                names.push_back(std::string(root) + integerText(i) + "_" + part);
            }
        }
    }
    names.push_back("iterations");
    return names;
}

// alpha(1..p) (or mu) and empty fields up to `largest`.
void appendCoefficients(std::vector<std::string>& fields, const std::vector<double>& c,
                        int largest) {
    // Starts at 1 because c[0] has no column. With p = 1 the vector holds two values, so for
    // `largest` 3 the first field is filled and two stay empty. A cell that was not fitted has an
    // empty vector and gets only empty fields.
    for (int i = 1; i <= largest; ++i) {
        fields.push_back(i < static_cast<int>(c.size()) ? number(c[i]) : std::string());
    }
}

void appendRoots(std::vector<std::string>& fields, const std::vector<RootRecord>& roots,
                 int largest) {
    // Counts from 0, unlike the coefficients: the records hold root 1 at index 0. An absent root
    // still takes four fields, or the columns after it would shift.
    for (int i = 0; i < largest; ++i) {
        const bool present = i < static_cast<int>(roots.size());
        const RootRecord root = present ? roots[i] : RootRecord{};
        for (const double part : {root.re, root.im, root.modulus, root.argument}) {
            fields.push_back(present ? number(part) : std::string());
        }
    }
}

std::vector<std::string> cellFields(const CellRecord& record, int largestP, int largestQ) {
    const PlanCell& cell = record.cell;
    std::string codes;
    std::string sentences;
    // Appended piece by piece: GCC 12 at -O3 takes "literal" + std::string for an overlapping
    // copy (a false -Wrestrict).
    for (const VerdictRecord& verdict : record.verdicts) {
        // The separator goes in only once something has been written, so none leads or trails.
        if (!codes.empty()) codes += ';';
        codes += verdict.code;
        if (!sentences.empty()) sentences += ' ';
        sentences += verdict.sentence;
    }
    // Must match the first ten names of header one for one. The variance is left empty for a cell
    // without a fit, so that the record's default is not taken for an estimate.
    std::vector<std::string> fields = {integerText(cell.rate),
                                       number(cell.contamination),
                                       integerText(cell.p),
                                       integerText(cell.q),
                                       std::string(fitName(cell.fit)),
                                       std::string(record.status),
                                       record.reason,
                                       codes,
                                       sentences,
                                       record.fitted ? number(record.varEpsilon) : std::string()};
    appendCoefficients(fields, record.alpha, largestP);
    appendCoefficients(fields, record.mu, largestQ);
    appendRoots(fields, record.poles, largestP);
    appendRoots(fields, record.zeros, largestQ);
    fields.push_back(record.fitted ? integerText(record.iterations) : std::string());
    return fields;
}

}  // namespace

std::string sweepCsv(const SweepResult& result) {
    int largestP = 0;
    int largestQ = 0;
    // Cells that failed to fit count too, so the columns depend on the orders tried and not on
    // which fits succeeded. Without cells only a header of 11 names is written.
    for (const CellRecord& record : result.cells) {
        largestP = std::max<int>(largestP, record.cell.p);
        largestQ = std::max<int>(largestQ, record.cell.q);
    }
    std::string text;
    appendFields(text, header(largestP, largestQ));
    for (const CellRecord& record : result.cells) {
        appendFields(text, cellFields(record, largestP, largestQ));
    }
    return text;
}

}  // namespace kaldervine
