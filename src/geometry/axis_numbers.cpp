// Tick steps and labels of the figure axes. Decimal logarithms are ln(x) / ln(10) and powers
// of ten exp(d ln 10), as the labels of every figure have always been computed.
#include "geometry/axis_numbers.h"

#include <cmath>
#include <string>

#include "records/number_notation.h"

namespace kaldervine {
namespace {

double log10Of(double x) {
    return std::log(x) / std::log(10.0);
}
double powerOfTen(double d) {
    return std::exp(d * std::log(10.0));
}
double rnd(double x) {
    return std::nearbyint(x);
}

struct Decade {
    int exponent;  // e: v lies in [10^e, 10^(e+1))
    int mantissa;  // m: the four leading significant digits, 1000..9999
};

Decade decadeOf(double v) {
    int e = static_cast<int>(std::trunc(log10Of(v)));
    if (v < 1.0) e -= 1;
    // A subnormal v has no representable 10^(e - 4): the quotient runs to infinity.
    double scaled = rnd(v / powerOfTen(e - 4) / 10.0);
    int m = scaled < 10000.0 ? static_cast<int>(scaled) : 10000;
    if (m >= 10000) {  // rounded up, or a logarithm just short of a whole number
        e += 1;
        m = 1000;
    }
    return {e, m};
}

int significantDigits(int m) {
    int k = 4;
    while (k > 1 && m % 10 == 0) {
        m /= 10;
        --k;
    }
    return k;
}

std::string leadingDigits(int m, int count) {
    std::string digits = integerText(m);
    return digits.substr(0, static_cast<std::size_t>(count));
}

std::string fixedNotation(const Decade& d, int kf) {
    std::string digits = leadingDigits(d.mantissa, kf);
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
    if (d.exponent <= 2 && kf > d.exponent + 1) {
        // Built from two pieces: GCC 12 at -O3 misreads an insert() here as overlapping copies.
        const std::size_t point = static_cast<std::size_t>(d.exponent) + 1;
        return digits.substr(0, point) + "." + digits.substr(point);
    }
    return digits;
}

std::string scientificNotation(const Decade& d, int k) {
    std::string digits = leadingDigits(d.mantissa, k);
    std::string text = digits.substr(0, 1) + "." + (k > 1 ? digits.substr(1) : "0");
    return text + "e" + (d.exponent > 0 ? "+" : "") + integerText(d.exponent);
}

}  // namespace

double niceTickStep(double range) {
    if (!(range > 0.0) || !std::isfinite(range)) return 1.0;
    double L = log10Of(range);
    double a = 10.0;
    double b = 0.1;
    if (L > 0.0) {
        double d = std::trunc(L) - 1.0;
        b = powerOfTen(d);
        a = rnd(range / b);
    } else if (L < 0.0) {
        double d = std::trunc(std::fabs(L)) + 2.0;
        a = rnd(range * powerOfTen(d));
        b = 1.0 / powerOfTen(d);
    }
    if (a < 15.0) return 2.5 * b;
    if (a < 30.0) return 5.0 * b;
    if (a < 60.0) return 10.0 * b;
    return 20.0 * b;
}

std::string formatAxisNumber(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    if (x == 0.0) return "0";
    Decade d = decadeOf(std::fabs(x));
    int k = significantDigits(d.mantissa);
    int kf = k;
    if (d.exponent > 0 && k < d.exponent + 1) kf = std::min(4, d.exponent + 1);
    bool fixed = kf - d.exponent > 0 && kf - d.exponent < 6;
    std::string text = fixed ? fixedNotation(d, kf) : scientificNotation(d, k);
    return x < 0 ? "-" + text : text;
}

}  // namespace kaldervine
