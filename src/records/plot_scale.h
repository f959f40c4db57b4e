// The ranges of one figure, carried from the routine that computes its data through the
// screen axes to the PostScript axes, and the vector of ordinates, one per pixel column.
#pragma once

#include <array>
#include <cstdint>

namespace kaldervine {

struct PlotScale {
    double xMax = 0.0;  // right end of the data's abscissa (lags: n + 1; frequency: pi)
    double xMin = 0.0;
    double yMax = 0.0;
    double yMin = 0.0;
    double yTop = 0.0;     // upper end of the plotted ordinate range
    double yBottom = 0.0;  // lower end of the plotted ordinate range
    double xLeft = 0.0;
    double xRight = 0.0;
    std::int16_t count = 0;  // ordinates; for a spectrum the number of intervals
};

// Element i is the ordinate at abscissa step i, i = 0..300 (a 256-column frame needs 0..256,
// the refined print spectrum up to 256).
constexpr int kMaxOrdinate = 300;

// How far (pixels on screen, points on paper) the zero line of a narrow band of data may lie
// outside the frame: the int16 origin of the frame must hold it, curves added. Data that
// vary less than this allows (nearly constant ones) get the axis from 0 instead.
constexpr double kFarthestZeroLine = 16000.0;
using OrdinateVector = std::array<double, kMaxOrdinate + 1>;

}  // namespace kaldervine
