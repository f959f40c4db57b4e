// The spectrum figures drawn through Cairo: a model's spectral density over 0..pi, and the
// estimate's spectrum compared with the process's as the sampler sees it.
#pragma once

#include <optional>

#include "files/cairo_surface.h"
#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// ordinates[0..W] (W = x2 - x1 of the frame the screen drew them for, scale.count) over
// 0..pi on the spectrum range of scale.yMax; the density `level` of a contamination as a
// line when it holds one.
void drawCairoSpectrum(CairoPage& page, const PageLayout& frame, const PlotScale& scale,
                       const OrdinateVector& ordinates, std::optional<double> level);

// The comparison of the misspecified-spectrum figure. `specified` and `estimated` are scaled
// to unit variance (varEpsilon) as the screen figure has them; estimateOrdinates[0..W] over
// 0..pi, the process over its band 0..pi/r, on the range of scale.yMax. At a rate above 1 the
// density axis of that panel is logarithmic (whole decades, at most 8 of them), so that the
// estimate beyond the band can be read, and a second panel below shows the band 0..pi/r
// alone on a linear axis, both models evaluated afresh across it.
void drawCairoMisspecifiedSpectrum(CairoPage& page, const PageLayout& frame, const PlotScale& scale,
                                   const ArmaModel& specified, const ArmaModel& estimated,
                                   const OrdinateVector& estimateOrdinates);

}  // namespace kaldervine
