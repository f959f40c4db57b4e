// The standard number reading of the entry forms.
#include "entry/standard_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "entry/console_entry.h"

namespace kaldervine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Digits from `at`; returns how many.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
    std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at - start;
}

// Walks the token once with a single position, and each optional part moves it on only when
// present. The whole token must be checked here because strtod alone would also take forms such as
// "0x10" or "inf".
bool isStandardNotation(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The count covers both sides of the point, so "5." and ".5" pass with one digit each
        // while "." and "-" end with none.
        digits += skipDigits(text, at);
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        // An exponent mark needs digits of its own: "1e" and "1e+" are refused.
        if (skipDigits(text, at) == 0) return false;
    }
    // Leftover characters refuse the token: "12abc" stops at 2 of 5.
    return at == text.size();
}

// The first token of the next line that is not blank.
std::string readToken(Console& console) {
    while (true) {
        std::string line = readLine(console);
        std::size_t start = 0;
        while (start < line.size() && isBlank(line[start])) ++start;
        // A blank line is no answer, so reading goes on without a beep or a repeated prompt.
        if (start == line.size()) continue;
        std::size_t end = start;
        while (end < line.size() && !isBlank(line[end])) ++end;
        return line.substr(start, end - start);
    }
}

}  // namespace

bool parseStandardNumber(std::string_view token, double& value) {
    if (!isStandardNotation(token)) return false;
    // strtod needs a terminating null, which a string_view does not promise.
    std::string text(token);
    double parsed = std::strtod(text.c_str(), nullptr);
    // An overflowing token such as 1e999 gives infinity here; `value` is assigned only after this
    // test, so a refusal leaves it untouched.
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

double readStandardNumber(Console& console, std::string_view prompt) {
    while (true) {
        if (!prompt.empty()) writeLine(console, prompt);
        double value = 0.0;
        if (parseStandardNumber(readToken(console), value)) return value;
        rejectionBeep(console);
        writeLine(console, "    Type a number");
    }
}

}  // namespace kaldervine
