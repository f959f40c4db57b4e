// The bodies of the ordinary figures, written between writeFigureHeader and
// writeFigureClosing in the order the plot commands draw them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// Autocorrelation figure: axes, the continuous curve, and the bars of the sampled ordinates
// ordinates[1..n]. Sets the axis fields of `scale` and the origin of `frame`.
void writeAutocorrelationBodyWithBars(std::string& file, PlotScale& scale, PageLayout& frame,
                                      const OrdinateVector& curve, std::int16_t n,
                                      const RealVector& ordinates);
// Autocorrelation figure comparing two continuous curves: the process's solid, the estimate's
// dashed.
void writeAutocorrelationBodyWithCurve(std::string& file, PlotScale& scale, PageLayout& frame,
                                       const OrdinateVector& curve,
                                       const OrdinateVector& secondCurve);
// Spectrum figure: axes, frequency labels, the curve, and the level line when `level` holds
// one (a contaminated model).
void writeSpectrumBody(std::string& file, PlotScale& scale, PageLayout& frame,
                       const OrdinateVector& ordinates, std::optional<double> level);
// The curves of the misspecified-spectrum figure, after writeSpectrumAxes and
// writeFrequencyLabels and after computeSampledSpectrumForPrint has refilled bandOrdinates
// and scale.count (it also resets yMax, so it must follow the axes): the process's spectrum
// over its band at line width 1.0, the band-limit line, the estimate's spectrum dashed over the
// whole axis, and the noise level when `specified` is contaminated.
void writeMisspecifiedSpectrumCurves(std::string& file, const ArmaModel& specified,
                                     const PlotScale& scale, const PageLayout& frame,
                                     const OrdinateVector& bandOrdinates,
                                     const OrdinateVector& estimatedOrdinates);

// How the comparison figures draw the estimate's curve, as their captions name it.
inline constexpr std::string_view kEstimateLineOnScreen = "cyan line";
inline constexpr std::string_view kEstimateLineInFile = "dashed line";

// The captions of the comparison figures, the estimate's curve named by `estimateLine`.
std::string autocorrelationComparisonCaption(std::string_view estimateLine);
// With the contamination's part when the process is contaminated.
std::string spectrumComparisonCaption(std::string_view estimateLine, bool contaminated);

}  // namespace kaldervine
