// The ARMA model record.
#include "records/arma_model.h"

namespace kaldervine {

// Returns a reused record to the scalar state of a fresh one; old coefficients and roots stay
// behind, so only the orders and flags mark them stale.
void resetModel(ArmaModel& model) {
    model.contaminated = false;
    model.fit = FitReport{};
    model.estimateMade = false;
    model.parametersSet = false;
    model.rootsReady = false;
    model.spectrumHeld = false;
    model.sampleRate = 1;
    model.bandLimitDegrees = 180.0;
    model.varEpsilon = 1.0;
    model.noiseVariance = 0.0;
    model.arOrder = 0;
    model.arPairs = 0;
    model.maOrder = 0;
    model.maPairs = 0;
}

}  // namespace kaldervine
