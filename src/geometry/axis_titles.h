// The titles of the figures' axes, with their units, the same on screen and in the files:
// frequency in radians per sampling interval (the unit of sampled time), lags in sampling
// intervals, and the ordinates.
#pragma once

#include <string_view>

namespace kaldervine {

inline constexpr std::string_view kFrequencyTitle = "Frequency (radians per sampling interval)";
inline constexpr std::string_view kLagTitle = "Lag (sampling intervals)";
inline constexpr std::string_view kDensityTitle = "Spectral density";
inline constexpr std::string_view kAutocorrelationTitle = "Autocorrelation";

}  // namespace kaldervine
