// The sampled process of the misspecification experiment.
#include "numerics/process/process_sampling.h"

#include "numerics/process/sampled_autocorrelation.h"

namespace kaldervine {

// A failed integration shows only in `sampled`; the contamination fields are filled in regardless,
// so the autocorrelations hold meaning only when it is true.
SampledProcess sampleProcess(const ArmaModel& specified, std::int16_t rate, std::int16_t lags,
                             bool contaminated, double fraction) {
    SampledProcess sampling;
    sampling.rate = rate;
    sampling.lags = lags;
    // The exact integrals of the model's spectrum.
    sampling.sampled =
        computeSampledAutocorrelations(specified, rate, lags, sampling.autocorrelations);
    if (contaminated) {
        sampling.contaminated = true;
        sampling.contaminationFraction = fraction;
        sampling.contaminationVariance = fraction * specified.gamma[0];
        // White noise is uncorrelated across distinct lags, so only lag 0 grows: fraction 0.25
        // takes it from 1 to 1.25, the others staying relative to the uncontaminated variance.
        sampling.autocorrelations[0] = (fraction + 1.0) * sampling.autocorrelations[0];
    }
    return sampling;
}

}  // namespace kaldervine
