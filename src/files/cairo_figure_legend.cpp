// The legend texts of the Cairo figures.
#include "files/cairo_figure_legend.h"

#include "geometry/pole_zero_layout.h"

namespace kaldervine {

// Turns a sampling rate or a fitted model into legend words. The longer texts are built from the
// shorter ones, so a phrase such as the fit's is worded in one place. A rate of 1 or less counts
// as unsampled here.
std::string processLegend(int sampleRate) {
    if (sampleRate <= 1) return "Process";
    return "Process sampled at rate " + std::to_string(sampleRate);
}

std::string estimateLegend(const ArmaModel& estimated) {
    std::string text(kEstimatedDiagramLabel);
    text += " ARMA(" + std::to_string(estimated.arOrder) + ", " +
            std::to_string(estimated.maOrder) + "), ";
    text += fitPhrase(estimated.fit.byLikelihood);
    return text;
}

std::string_view fitPhrase(bool byLikelihood) {
    return byLikelihood ? "fitted by Whittle likelihood" : "fitted to the autocovariances";
}

// Does not treat rate 1 specially: it would give "π/1".
std::string piOverRate(int sampleRate) {
    return "\u03c0/" + std::to_string(sampleRate);
}

std::string bandLimitLegend(int sampleRate) {
    return "Band limit " + piOverRate(sampleRate);
}

}  // namespace kaldervine
