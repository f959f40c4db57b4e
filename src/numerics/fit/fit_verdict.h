// The verdict on a fitted estimate: one plain line for each way in which it fails, written
// alike in the sampling dialog's listing and in the results file; none for a valid fit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/arma_model.h"
#include "records/sampled_process.h"

namespace kaldervine {

// An estimate reproduces its data when its autocorrelations at lags 0..p+q differ from those
// it was fitted to by at most this.
constexpr double kReproductionTolerance = 1e-6;

constexpr int kMaxVerdictLines = 6;  // one for each check

// The line, without its indentation, that names the second estimator where its fit is listed.
inline constexpr std::string_view kLikelihoodMethod = "Fitted by maximum likelihood (Whittle)";

// The failing points of an estimate, lines 0..count-1 in the order of the checks, each
// without its indentation.
// Each line has a stable code beside it, for the readers of machine-readable results:
// "not-converged", "no-factor", "not-stationary", "not-invertible", "not-reproduced",
// "zero-on-unit-circle" and "common-factor".
struct FitVerdict {
    std::array<std::string, kMaxVerdictLines> lines{};
    std::array<std::string_view, kMaxVerdictLines> codes{};
    int count = 0;
};

// "ARMA(p, q)", as the listing and the file name a fitted model.
std::string fittedModelName(std::int16_t p, std::int16_t q);

// The checks of an estimate that has parametersSet: its fit report (convergence, existence of
// a moving-average factor), the roots of its two operators (those it holds when rootsReady),
// and, when it is stationary, its autocovariances against the autocorrelations of `sampling`
// it was fitted to; last, a common factor of the two operators (commonRoots), named with the
// orders of the model it reduces to. A likelihood fit stays inside the region by its
// parametrisation and does not aim at the autocorrelations: its lines name a minimum on the
// boundary, a zero on the unit circle that no pole cancels, and a common factor.
FitVerdict judgeFit(const ArmaModel& estimated, const SampledProcess& sampling);

// The verdict's lines, each after `indent` and ended by "\n"; empty for a valid fit.
std::string verdictText(const FitVerdict& verdict, std::string_view indent);

}  // namespace kaldervine
