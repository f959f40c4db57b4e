// Exact comparison of decimal texts: both numbers as sign, integer digits and fraction digits,
// the bound written out in full (every double has a finite decimal expansion, which glibc's
// printf gives exactly).
#include "entry/exact_decimal.h"

#include <cstdio>

namespace kaldervine {
namespace {

struct Decimal {
    bool negative = false;
    std::string whole;     // no leading zeros
    std::string fraction;  // no trailing zeros
};

Decimal decimalOf(std::string_view text) {
    Decimal d;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    d.whole = whole;
    d.fraction = fraction;
    if (d.whole.empty() && d.fraction.empty()) d.negative = false;  // -0 is 0
    return d;
}

// Of the magnitudes: -1, 0 or 1.
int compareMagnitudes(const Decimal& a, const Decimal& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0) return c < 0 ? -1 : 1;
    const int c = a.fraction.compare(b.fraction);  // no trailing zeros: plain order is right
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

int compareDecimalWithBound(std::string_view text, double bound) {
    // 1074 fraction digits hold the smallest double exactly; 309 integer digits the largest.
    char written[1500];
    std::snprintf(written, sizeof written, "%.1074f", bound);
    const Decimal a = decimalOf(text);
    const Decimal b = decimalOf(written);
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    const int magnitude = compareMagnitudes(a, b);
    return a.negative ? -magnitude : magnitude;
}

}  // namespace kaldervine
