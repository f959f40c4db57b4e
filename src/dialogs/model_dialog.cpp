// The model dialog and the listing of a newly specified model.
#include "dialogs/model_dialog.h"

#include <string>

#include "dialogs/polynomial_entry.h"
#include "entry/console_entry.h"
#include "numerics/process/autocovariance.h"
#include "numerics/roots/operator_gain.h"
#include "records/finite_values.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// "    <name>[i].<part> = " and the value, r:8:4: half a line of the root echo.
std::string rootPart(std::string_view name, int i, std::string_view part, double value) {
    return "    " + std::string(name) + "[" + integerText(i) + "]." + std::string(part) + " = " +
           fixedText(value, 8, 4);
}

std::string coefficientText(double value) {
    return fixedText(value, 8, 4);
}
// Small autocovariances keep four significant digits.
std::string autocovarianceText(double value) {
    return varianceText(value, 8);
}

// "    <name>(i) = " and the value, i = 0..last.
void writeIndexedLines(Console& console, std::string_view name, const RealVector& values, int last,
                       std::string (*valueText)(double)) {
    for (int i = 0; i <= last; ++i) {
        writeLine(console, "    " + std::string(name) + "(" + integerText(i) +
                               ") = " + valueText(values[i]));
    }
}

// One operator through its entry form. A denominator is asked again while its gain vanishes
// to working precision somewhere on the unit circle, where the spectrum would be infinite
// (every figure and the sampling rest on it); a numerator may vanish there.
void enterOperator(Console& console, std::int16_t& order, std::int16_t& pairs,
                   RealVector& coefficients, ComplexVector& roots, ComplexVector& polarRoots,
                   bool denominator) {
    enterPolynomial(console, order, pairs, coefficients, roots, polarRoots, denominator);
    while (denominator) {
        const std::string reason = denominatorRefusal(coefficients, order, roots);
        if (reason.empty()) break;
        writeRefusal(console, reason + " Respecify the polynomial.");
        enterPolynomial(console, order, pairs, coefficients, roots, polarRoots, denominator);
    }
}

// The two questions and the entry forms of the denominator and the numerator.
void enterOperators(Console& console, ArmaModel& model) {
    model.arOrder = 0;
    model.maOrder = 0;
    if (askYesNo(console, "    Are there any poles")) {
        enterOperator(console, model.arOrder, model.arPairs, model.alpha, model.poles,
                      model.polarPoles, true);
    } else {
        model.alpha[0] = 1.0;
    }
    writeLine(console);
    if (askYesNo(console, "    Are there any zeros")) {
        enterOperator(console, model.maOrder, model.maPairs, model.mu, model.zeros,
                      model.polarZeros, false);
    } else {
        model.mu[0] = 1.0;
    }
}

void writeHeading(Console& console, std::string_view heading) {
    writeLine(console, heading);
    writeLine(console);
}

// The Cartesian and the polar echo of roots 1..n. The labels keep their mixture of
// "polar[" and "pole[" for the poles.
void writeRootEcho(Console& console, std::string_view cartesianHeading,
                   std::string_view polarHeading, const ComplexVector& roots,
                   const ComplexVector& polarRoots, std::int16_t n, std::string_view moduName,
                   std::string_view arguName) {
    writeHeading(console, cartesianHeading);
    for (int i = 1; i <= n; ++i) {
        writeLine(console,
                  rootPart("root", i, "re", roots[i].re) + rootPart("root", i, "im", roots[i].im));
    }
    writeLine(console);
    writeHeading(console, polarHeading);
    for (int i = 1; i <= n; ++i) {
        writeLine(console, rootPart(moduName, i, "modu", polarRoots[i].im) +
                               rootPart(arguName, i, "argu", polarRoots[i].re));
    }
    writeLine(console);
}

void writeModelEcho(Console& console, const ArmaModel& model) {
    writeHeading(console, "    Denominator Coefficients");
    writeCoefficientLines(console, "alpha", model.alpha, model.arOrder);
    writeLine(console);
    writeRootEcho(console, "    Denominator Cartesian Roots", "    Denominator Polar Roots",
                  model.poles, model.polarPoles, model.arOrder, "polar", "pole");
    writeHeading(console, "    Numerator Coefficients");
    writeCoefficientLines(console, "mu", model.mu, model.maOrder);
    writeLine(console);
    writeRootEcho(console, "    Numerator Cartesian Roots", "    Numerator Polar Roots",
                  model.zeros, model.polarZeros, model.maOrder, "zero", "zero");
    writeLine(console, "    Press <RETURN> to continue");
    waitForReturn(console);
}

// gamma(0..n), or the one line that says why there are none; a line under them when the
// error bound of the solution leaves some of their printed digits uncertain, saying how many
// leading digits are right.
void writeAutocovariances(Console& console, const ArmaModel& model, std::int16_t n, bool computed) {
    if (!computed) {
        writeLine(console,
                  "    The autocovariances of this model cannot be computed (a singular system)");
        return;
    }
    writeIndexedLines(console, "gamma", model.gamma, n, autocovarianceText);
    const std::string note = uncertainDigitsNote(model, n);
    if (!note.empty()) writeLine(console, "    " + note);
}

void writeModelListing(Console& console, const ArmaModel& model, std::int16_t n, bool computed) {
    clearConsole(console);
    writeLine(console);
    writeHeading(console, "    THE COEFFICIENTS OF THE UNDERLYING MODEL");
    writeHeading(console, "    The white-noise forcing function has unit variance");
    writeHeading(console, "    Denominator Coefficients");
    writeCoefficientLines(console, "alpha", model.alpha, model.arOrder);
    writeLine(console);
    writeHeading(console, "    Numerator Coefficients");
    writeCoefficientLines(console, "mu", model.mu, model.maOrder);
    writeLine(console);
    writeHeading(console, "    The Leading Autocovariances");
    writeAutocovariances(console, model, n, computed);
    pressReturnToContinue(console);
}

}  // namespace

void writeCoefficientLines(Console& console, std::string_view name, const RealVector& coefficients,
                           std::int16_t order) {
    writeIndexedLines(console, name, coefficients, order, coefficientText);
}

void specifyModel(Console& console, ArmaModel& model, ArmaModel& estimated) {
    clearConsole(console);
    writeLine(console);
    writeHeading(console, "    SPECIFY AN AUTOREGRESSIVE MODEL");
    enterOperators(console, model);
    while (true) {
        const std::string reason = modelRefusal(model);
        if (reason.empty()) break;
        writeRefusal(console, reason + " Respecify the model.");
        writeLine(console);
        enterOperators(console, model);
    }
    writeModelEcho(console, model);
    markSpecified(model, estimated);
    clearConsole(console);
}

std::string denominatorRefusal(const RealVector& alpha, std::int16_t p,
                               const ComplexVector& poles) {
    if (gainClearOfZero(alpha, p, poles)) return {};
    return "This polynomial has a root on the unit circle to working precision:\n"
           "the spectrum would be infinite there.";
}

// The leading autocovariances, with unit forcing variance, must come out finite with a
// positive variance: roots crowded near the unit circle at high orders can leave the system
// too ill-conditioned for the working precision.
std::string modelRefusal(const ArmaModel& model) {
    ArmaModel trial = model;
    trial.varEpsilon = 1.0;
    const std::int16_t n = static_cast<std::int16_t>(model.arOrder + model.maOrder + 1);
    if (!computeSettledAutocovariances(trial, n) || !allFinite(trial.gamma, n)) {
        return "The autocovariances of this model cannot be computed (a singular system\n"
               "or values beyond 64 bits).";
    }
    // The system is solved exactly as stored, so a variance that is not positive means that
    // the coefficients, rounded to 64 bits, have lost the stationarity of the roots they came
    // from (a high-order cluster near the circle can move that far).
    if (!(trial.gamma[0] > 0.0)) {
        return "The autocovariances of this model cannot be computed: its coefficients,\n"
               "rounded to 64 bits, are not stationary.";
    }
    return {};
}

void markSpecified(ArmaModel& model, ArmaModel& estimated) {
    model.contaminated = false;
    model.spectrumHeld = false;
    model.rootsReady = true;
    model.parametersSet = true;
    model.varEpsilon = 1.0;
    // Any earlier estimate belonged to the model just replaced.
    estimated.rootsReady = false;
    estimated.parametersSet = false;
}

bool computeListedAutocovariances(ArmaModel& model) {
    const std::int16_t n = static_cast<std::int16_t>(model.arOrder + model.maOrder + 1);
    return computeSettledAutocovariances(model, n) && allFinite(model.gamma, n);
}

void specifyAndListModel(Console& console, ArmaModel& model, ArmaModel& estimated) {
    resetModel(model);
    resetModel(estimated);
    specifyModel(console, model, estimated);
    const std::int16_t n = static_cast<std::int16_t>(model.arOrder + model.maOrder + 1);
    bool computed = computeListedAutocovariances(model);
    writeModelListing(console, model, n, computed);
    model.parametersSet = true;
}

}  // namespace kaldervine
