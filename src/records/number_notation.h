// The number notation of every text the program writes: i:w, an integer right-aligned in w
// characters, and r:w:d, a real in fixed point with d decimals right-aligned in w characters;
// both widened when the number needs more room; and the shortest round-trip form of the
// machine-readable results.
#pragma once

#include <string>

namespace kaldervine {

// i:w; w = 0 (or 1) gives the minimal width of the console's integers.
std::string integerText(long long value, int width = 0);
// r:w:d, rounded to d decimals from the exact binary value. A value that rounds to zero is
// written without a minus sign.
std::string fixedText(double value, int width, int decimals);
// A variance or an autocovariance: r:w:4, but a value that would show fewer than 4
// significant digits with 4 decimals gets as many more as it needs for 4, at most 12; still
// fixed point, so that readers of the results file can parse it. 0 stays 0.0000.
std::string varianceText(double value, int width);
// The decimals (4..12) that varianceText writes for the value.
int varianceDecimals(double value);
// The shortest text that reads back to the same double (std::to_chars), as machine-readable
// results write their numbers: "0.9", "1e-05", "-1.5588". Not for infinities or NaN.
std::string shortestText(double value);

}  // namespace kaldervine
