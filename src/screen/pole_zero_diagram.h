// The pole-zero diagram of a model on screen: unit circle (72 pixels), real and imaginary axes,
// poles as turned crosses on rays and zeros as small circles, around the frame's centre.
#pragma once

#include "platform/raster.h"
#include "records/arma_model.h"
#include "records/complex.h"
#include "records/page_layout.h"

namespace kaldervine {

// Pixels per unit of the complex plane: the unit circle's radius.
constexpr int kUnitCircleRadius = 72;

// Around (frame.centreX, frame.centreY): the unit circle and the axes 90 pixels to each side in
// light blue (kScreenGuideColour), then in the current colour the poles 1..arOrder and the
// zeros 1..maOrder of the model's Cartesian roots. A root beyond the
// axes' end is drawn at that end on its own ray with an arrowhead pointing outward, so that
// nothing is drawn further than 98 pixels from the centre.
void drawPoleZeroDiagram(RasterWindow& window, const PageLayout& frame, const ArmaModel& model);
// Filled discs of radius 3 pixels, in the current colour, at the process's effective poles at
// its sampling rate (effectivePolesCartesian), placed as the diagram places roots.
void drawEffectivePoleMarks(RasterWindow& window, const PageLayout& frame,
                            const ArmaModel& process);
// A ray from the centre to the pole and a cross 10 pixels wide turned with the pole's
// argument. The turn is in pixel coordinates (rows down), so the mark of a pole with argument a
// lies at (cx + 72 m cos a, cy + 72 m sin a); conjugate pairs make the figure symmetric.
void drawPoleMark(RasterWindow& window, const PageLayout& frame, Complex pole);
// The point turned about the centre by the angle (radians) through the polar form.
Complex rotateAbout(Complex point, Complex centre, double angle);

}  // namespace kaldervine
