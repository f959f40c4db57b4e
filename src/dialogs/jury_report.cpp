/*
 * Runs the numerical Jury test, then turns the flags of its verdict into console lines and hands
 * the verdict's stability back to the caller.
 */
#include "dialogs/jury_report.h"

#include "numerics/roots/stability.h"

namespace kaldervine {

bool juryStable(Console& console, const RealVector& coefficients, std::int16_t p) {
    const JuryVerdict verdict = juryTest(coefficients, p);
    if (verdict.leadingNotDominant) {
        writeLine(console, "Abs(alpha[0]) <= Abs(alpha[p]): stable is false");
    }
    if (verdict.notPositiveAtOne) writeLine(console, "q(1) <= 0: stable is false");
    if (verdict.notPositiveAtMinusOne) writeLine(console, " q(-1) <= 0: stable is false");
    // When the reduced rows were not tested, the message about passing the preliminary tests must
    // not appear.
    if (!verdict.reducedRowsTested) return verdict.stable;
    writeLine(console, "    The polynomial has passed the preliminary tests");
    writeLine(console);
    // Zero unstable rows print nothing; three print the message three times.
    for (int row = 0; row < verdict.unstableRows; ++row) {
        writeLine(console, "    THE POLYNOMIAL IS UNSTABLE");
        writeLine(console);
    }
    return verdict.stable;
}

}  // namespace kaldervine
