// The one writer of the i:w and r:w:d number notation and of the shortest round-trip form.
#include "records/number_notation.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace kaldervine {
namespace {

constexpr int kVarianceDecimals = 4;
constexpr int kMaxVarianceDecimals = 12;
constexpr int kVarianceSignificantDigits = 4;

// Digits from the first nonzero one to the end: "0.0012" has 2, "120.0000" has 7.
int significantDigits(const std::string& text) {
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    int count = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') ++count;
    }
    return count;
}

}  // namespace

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

// Each trial rounds afresh, so a carry (0.0099996 to 0.01000) is counted as written.
int varianceDecimals(double value) {
    if (value == 0.0) return kVarianceDecimals;
    for (int decimals = kVarianceDecimals; decimals < kMaxVarianceDecimals; ++decimals) {
        if (significantDigits(fixedText(value, 0, decimals)) >= kVarianceSignificantDigits) {
            return decimals;
        }
    }
    return kMaxVarianceDecimals;
}

std::string varianceText(double value, int width) {
    return fixedText(value, width, varianceDecimals(value));
}

std::string shortestText(double value) {
    char buffer[32];  // the longest shortest form, "-2.2250738585072014e-308", has 24
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace kaldervine
