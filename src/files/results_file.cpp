// The results file: its text, block by block, and the dialog that names and saves it.
#include "files/results_file.h"

#include <string_view>

#include "entry/file_output.h"
#include "numerics/fit/estimate_validity.h"
#include "numerics/fit/fit_verdict.h"
#include "numerics/process/autocovariance.h"
#include "numerics/process/effective_poles.h"
#include "numerics/roots/polynomial_roots.h"
#include "records/finite_values.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// Selects what differs between the two blocks: the title, the experiment and fit verdict
// (Estimated), and the effective poles (Specified).
enum class Block { Specified, Estimated };
// What the block can say of the model's autocovariances.
enum class Autocovariances { Computed, Singular, NotStationary };

// The file indents its lines by six spaces where the console indents by four.
constexpr std::string_view kFileIndent = "      ";

// Without a second argument it writes a blank line, or ends a line that was begun with plain
// appends.
void appendLine(std::string& text, std::string_view line = {}) {
    text.append(line);
    text.push_back('\n');
}

// Has the same signature as autocovarianceText, so that appendValues can take either one as its
// valueText.
std::string coefficientText(double value) {
    return fixedText(value, 6, 4);
}
// Small variances and autocovariances keep four significant digits.
std::string autocovarianceText(double value) {
    return varianceText(value, 6);
}

// "      <name>[i] =" and the value, for i = 0..last.
void appendValues(std::string& text, std::string_view name, const RealVector& values, int last,
                  std::string (*valueText)(double)) {
    // The bound is inclusive and index 0 is printed too: an operator of order 2 gives three
    // coefficient lines, while its root lists, which start at 1, give two entries.
    for (int i = 0; i <= last; ++i) {
        appendLine(text, "      " + std::string(name) + "[" + integerText(i) +
                             "] =" + valueText(values[i]));
    }
}

// Roots 1..n, one line each: "      pole[i].re = " re "   pole[i].im = " im, r:5:5.
void appendCartesianRoots(std::string& text, std::string_view name, const ComplexVector& roots,
                          int n) {
    // Element 0 of a root vector is not a root, so the loop starts at 1; with n = 0 nothing is
    // written.
    for (int i = 1; i <= n; ++i) {
        const std::string label = std::string(name) + "[" + integerText(i) + "]";
        text.append("      ").append(label).append(".re = ").append(fixedText(roots[i].re, 5, 5));
        text.append("   ").append(label).append(".im = ").append(fixedText(roots[i].im, 5, 5));
        // Ends the line that the appends above have built up piece by piece.
        appendLine(text);
    }
}

// Roots 1..n, three lines each: modulus, argument in degrees (r:8:4), a blank line.
void appendPolarRoots(std::string& text, std::string_view name, const ComplexVector& polar, int n) {
    for (int i = 1; i <= n; ++i) {
        std::string label = "      " + std::string(name) + "(" + integerText(i) + ")";
        // A polar root keeps its modulus in im and its argument in re, so the fields are read in
        // the opposite order to what their names suggest.
        appendLine(text, label + ".modu = " + fixedText(polar[i].im, 8, 4));
        appendLine(text, label + ".argu = " + fixedText(polar[i].re, 8, 4));
        appendLine(text);
    }
}

// Chooses between the values and a one-line explanation. gamma is read only in the Computed state,
// because in the other two it need not belong to the present parameters.
void appendAutocovariances(std::string& text, const ArmaModel& model, Autocovariances state) {
    // The highest lag printed; for orders 2 and 1 it is 4, which gives the five values gamma[0] to
    // gamma[4]. resultsFileText computes the estimate's lags by the same sum, and the two must
    // stay equal, or values that were not computed would be printed.
    const int last = model.arOrder + model.maOrder + 1;
    if (state == Autocovariances::NotStationary) {
        // The line carries the console's four spaces; the file's lines have six.
        appendLine(text, "  " + std::string(kNotStationaryLine));
    } else if (state == Autocovariances::Computed && allFinite(model.gamma, last)) {
        // Reached only when the values up to last are finite; a computed set with an infinity or
        // NaN in it falls through to the singular-system line instead.
        appendValues(text, "gamma", model.gamma, last, autocovarianceText);
        const std::string note = uncertainDigitsNote(model, static_cast<std::int16_t>(last));
        // An empty note means that there is nothing to add, and it must not leave an indented
        // blank line.
        if (!note.empty()) appendLine(text, "      " + note);
    } else {
        appendLine(text, "      The autocovariances cannot be computed (a singular system)");
    }
}

// The experiment that made the estimate: the rate of its data, its orders and the
// contamination that was added to them.
void appendExperiment(std::string& text, const ArmaModel& estimated,
                      const SampledProcess& sampling) {
    appendLine(text, std::string(kFileIndent) + "The sample rate is " + integerText(sampling.rate));
    appendLine(text, std::string(kFileIndent) + "The fitted model is " +
                         fittedModelName(estimated.arOrder, estimated.maOrder));
    // The method is named only for a likelihood fit; other fits get no line here.
    if (estimated.fit.byLikelihood) {
        appendLine(text, std::string(kFileIndent) + std::string(kLikelihoodMethod));
    }
    // The fraction is relative to the variance of the process, so 0.25 is printed as 0.2500 and
    // not as a percentage.
    if (sampling.contaminated) {
        appendLine(text, std::string(kFileIndent) + "The white-noise contamination is " +
                             fixedText(sampling.contaminationFraction, 6, 4) +
                             " of the variance of the process");
    }
    appendLine(text);
}

// Works out the effective poles afresh in local vectors and leaves the model unchanged. The same
// poles are listed twice, first in Cartesian and then in polar form, as appendOperator lists
// ordinary roots.
void appendEffectivePoles(std::string& text, const ArmaModel& model) {
    ComplexVector cartesian{};
    ComplexVector polar{};
    effectivePolesCartesian(model, cartesian);
    effectivePolesPolar(model, polar);
    appendLine(text, "    THE EFFECTIVE AUTOREGRESSIVE POLES");
    appendLine(text);
    appendLine(text, "      The sample rate is " + integerText(model.sampleRate));
    appendLine(text);
    appendCartesianRoots(text, "pole", cartesian, model.arOrder);
    appendLine(text);
    appendPolarRoots(text, "pole", polar, model.arOrder);
}

// Writes one operator's coefficients and then its roots in both forms. The one order n serves both
// ranges, 0..n for the coefficients and 1..n for the roots. The roots are only read, so both
// vectors must be filled before the call.
void appendOperator(std::string& text, std::string_view kind, std::string_view coefficientName,
                    std::string_view rootName, const RealVector& coefficients,
                    const ComplexVector& roots, const ComplexVector& polar, int n) {
    appendLine(text);
    appendLine(text, "    The " + std::string(kind) + " Parameters");
    appendLine(text);
    appendValues(text, coefficientName, coefficients, n, coefficientText);
    appendLine(text);
    appendLine(text, "    The " + std::string(kind) + " Roots");
    appendLine(text);
    appendCartesianRoots(text, rootName, roots, n);
    appendLine(text);
    appendPolarRoots(text, rootName, polar, n);
}

// The block of one model; `sampling` is read for the estimated model's.
void appendModelBlock(std::string& text, const ArmaModel& model, Block block,
                      Autocovariances autocovariances, const SampledProcess& sampling) {
    appendLine(text);
    if (block == Block::Specified) {
        appendLine(text, "    THE PARAMETERS THE SPECIFIED MODEL");
        appendLine(text);
    } else {
        appendLine(text, "    THE PARAMETERS THE ESTIMATED MODEL");
        appendLine(text);
        appendLine(text);
        appendExperiment(text, model, sampling);
    }
    appendLine(text, "      varEpsilon = " + varianceText(model.varEpsilon, 6));
    // The verdict needs the sampling record as well as the model, and it follows directly on the
    // innovation variance; the specified model was not fitted and gets none.
    if (block == Block::Estimated) text += verdictText(judgeFit(model, sampling), kFileIndent);
    appendLine(text);
    appendLine(text, "    The Autocovariances");
    appendLine(text);
    appendAutocovariances(text, model, autocovariances);
    // An operator of order 0 is left out entirely, headings included, so a pure moving-average
    // model has no autoregressive section.
    if (model.arOrder > 0) {
        appendOperator(text, "Autoregressive", "alpha", "pole", model.alpha, model.poles,
                       model.polarPoles, model.arOrder);
        // The effective poles depend on the sample rate and are given only for a specified model
        // whose rate is above 1.
        if (block == Block::Specified && model.sampleRate > 1) appendEffectivePoles(text, model);
    }
    if (model.maOrder > 0) {
        appendOperator(text, "Moving-Average", "mu", "zero", model.mu, model.zeros,
                       model.polarZeros, model.maOrder);
    }
}

}  // namespace

// Takes the models by non-const reference because it may complete the estimate: its roots and
// autocovariances are stored in the caller's model. The specified model is printed as it stands,
// so its roots and gamma must be ready beforehand.
std::string resultsFileText(ArmaModel& specified, ArmaModel& estimated,
                            const SampledProcess& sampling) {
    std::string text;
    appendModelBlock(text, specified, Block::Specified, Autocovariances::Computed, sampling);
    appendLine(text);
    // Without an estimate the file holds the specified block alone.
    if (estimated.parametersSet) {
        // The roots are completed before the block is built, since appendOperator prints them
        // without checking rootsReady.
        if (!estimated.rootsReady) computeModelRoots(estimated);
        const auto lags = static_cast<std::int16_t>(estimated.arOrder + estimated.maOrder + 1);
        // A non-stationary estimate has no autocovariances: its gamma is left as it was.
        Autocovariances autocovariances = Autocovariances::NotStationary;
        // Only a stationary estimate reaches the solver, whose result then separates Computed from
        // Singular; otherwise the initial NotStationary stands.
        if (modelStationary(estimated)) {
            autocovariances = computeSettledAutocovariances(estimated, lags)
                                  ? Autocovariances::Computed
                                  : Autocovariances::Singular;
        }
        appendModelBlock(text, estimated, Block::Estimated, autocovariances, sampling);
    }
    appendLine(text);
    return text;
}

// Asks for the name first and builds the text only once there is one, so an empty answer returns
// false with no file written and the estimate untouched.
bool writeResultsFile(Console& console, ArmaModel& specified, ArmaModel& estimated,
                      const SampledProcess& sampling) {
    clearConsole(console);
    constexpr std::string_view prompt = "    Name the File for the Results = ";
    writeText(console, prompt);
    std::string name = readLine(console, kMaxNameLength);
    if (name.empty()) return false;
    // The text is complete in memory before saveTextFile starts, and the result of the save is
    // passed on to the caller.
    return saveTextFile(console, prompt, name, resultsFileText(specified, estimated, sampling),
                        "Results");
}

}  // namespace kaldervine
