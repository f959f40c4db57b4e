// The scales of the screen figures: data ranges of an ordinate vector, runs of labelled ticks,
// the axes of an autocorrelation figure and of a spectrum, and the frequency labels 0 to pi.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/raster.h"
#include "records/page_layout.h"
#include "records/plot_scale.h"

namespace kaldervine {

// Ranges from elements 0..count-1 of `values` (count >= 1): xMin = xLeft = 0,
// xMax = xRight = count - 1, yMax and yMin the extremes, yTop and yBottom 20 per cent of the
// data range beyond them. Callers set their own xMax and xMin afterwards.
void scaleFromData(PlotScale& scale, const OrdinateVector& values);
// A run of labelled ticks from pixel (x0, y0) for the values firstValue, firstValue +
// valueStep, ... while |value| <= |lastValue|, pixelStep pixels apart (up the "yAxis", to the
// right along the "xAxis"; negative steps run down or left). "yAxis" ticks point right, 5
// pixels, with the label ending 15 pixels left of the tick and 4 rows below it; "xAxis" ticks
// point up, 5 pixels, with the label centred 20 rows below.
void drawTicks(RasterWindow& window, std::int16_t x0, std::int16_t y0, std::string_view axis,
               double valueStep, double firstValue, double lastValue, double pixelStep);
// Frame, vertical and horizontal scales of an autocorrelation figure (yMax > 0, xMin = 0, lags
// along the horizontal). Sets yTop, yBottom, xLeft, xRight of the scale and originX, originY
// of the frame.
void drawAxes(RasterWindow& window, PlotScale& scale, PageLayout& frame);
// Frame and vertical scale (0 to 1.2 yMax) of a spectrum figure; sets the same fields.
void drawSpectrumAxes(RasterWindow& window, PlotScale& scale, PageLayout& frame);
// "0", pi/4, pi/2, 3pi/4 and pi below the frame, pi drawn with the font's pi glyph (kPiGlyph),
// with ticks at the three inner quarters.
void drawFrequencyLabels(RasterWindow& window, const PageLayout& frame);

}  // namespace kaldervine
