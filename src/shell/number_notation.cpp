// The one writer of the i:w and r:w:d number notation.
#include "shell/number_notation.h"

#include <cstdio>
#include <string>

namespace kaldervine {

std::string integerText(long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*lld", width, value);
    return buffer;
}

std::string fixedText(double value, int width, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string digits = buffer;
    // A tiny negative value (a rounding residue of 0) would read "-0.0000".
    if (digits.front() == '-' && digits.find_first_not_of("-0.") == std::string::npos) {
        digits.erase(0, 1);
    }
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    }
    return digits;
}

}  // namespace kaldervine
