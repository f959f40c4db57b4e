// The autocorrelation figures drawn through Cairo: the process's continuous function with
// its autocorrelations at whole lags as bars, and the process's function compared with the
// estimate's. Lags 0..xMax of the scale, in sampling intervals.
#pragma once

#include <cstdint>

#include "files/cairo_surface.h"
#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// curve[0..256] over lags 0..scale.xMax, bars r[1..n] at lags 1..n; the vertical range of
// the shared figure geometry from scale.yMin, scale.yMax, in a frame the size of `frame`.
void drawCairoAutocorrelationBars(CairoPage& page, const PageLayout& frame, const PlotScale& scale,
                                  const OrdinateVector& curve, std::int16_t n, const RealVector& r);
// process[0..256] and estimate[0..256] over lags 0..scale.xMax, the estimate drawn above the
// process; the legend names the process at `sampleRate` and the estimate with its fit.
void drawCairoAutocorrelationComparison(CairoPage& page, const PageLayout& frame,
                                        const PlotScale& scale, const OrdinateVector& process,
                                        const OrdinateVector& estimate, int sampleRate,
                                        const ArmaModel& estimated);

}  // namespace kaldervine
