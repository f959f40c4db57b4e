// The curves and lines of the screen figures, drawn in the current colour on the scale that
// drawAxes or drawSpectrumAxes has just set (yTop, yBottom, originX, originY).
#pragma once

#include <cstdint>

#include "platform/raster.h"
#include "records/arma_model.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// One point per pixel column: values[0..W] at columns originX..originX + W, W = x2 - x1.
// Values above the frame run along its top edge; nothing is cut at the bottom.
void drawCurve(RasterWindow& window, const PlotScale& scale, const PageLayout& frame,
               const OrdinateVector& values);
// Bars 3 pixels thick from the row of ordinate 0 to r[k] at lags k = 1..n, lag k at column
// x1 + rnd(k W / (n + 1)); lag 0 has none. The line thickness is 1 afterwards.
void drawOrdinateBars(RasterWindow& window, std::int16_t n, const PlotScale& scale,
                      const PageLayout& frame, const RealVector& r);
// The spectrum values[0..c] at columns x1..x1 + c, c = rnd(W bandLimitDegrees / 180): the
// part of the frequency axis below the model's band limit, raised to the top edge if above it.
void drawBandLimitedCurve(RasterWindow& window, const ArmaModel& model, const PlotScale& scale,
                          const PageLayout& frame, const OrdinateVector& values);
// Vertical line across the frame at the model's band limit.
void drawBandLimitLine(RasterWindow& window, const PageLayout& frame, const ArmaModel& model);
// Horizontal line across the frame at the spectral density noiseVariance / (2 pi) of the
// model's white-noise contamination, on an axis whose yBottom is 0.
void drawNoiseLevel(RasterWindow& window, const ArmaModel& model, const PlotScale& scale,
                    const PageLayout& frame);

}  // namespace kaldervine
