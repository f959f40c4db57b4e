// Typed decimal numbers judged by their exact value against a bound, not by the double they
// round to: 0.99999999999999999999 is less than 1 although its nearest double is 1.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// -1, 0 or 1 as the decimal `text` (an optional minus, digits with at most one point, at
// least one digit; isRealText) is less than, equal to or greater than `bound` (finite).
int compareDecimalWithBound(std::string_view text, double bound);

}  // namespace kaldervine
