// The validated entry routines and the text tests they are built on.
#include "entry/console_entry.h"

#include <charconv>
#include <cstdio>

#include "entry/exact_decimal.h"
#include "records/number_notation.h"

namespace kaldervine {
namespace {

// Reads typed answers line by line and asks again until one is acceptable, so the range-checked
// readers return only values inside their limits. The numeric readers work in two stages: a text
// test decides whether the characters form a number, and only then does a parser convert them,
// which is why the parsers do little checking themselves. A refused answer brings a beep and a
// message, and the loop reads the next line. The pauses differ: they take one line whatever it
// holds.
constexpr std::size_t kMaxIntegerText =
    5;  // "-9999" or "99999": the 16-bit range and a little more

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Only the first character counts, so "yes" and "Y" are alike, but blanks are not trimmed and " y"
// is refused. An empty line repeats the question without a beep.
bool askYesNo(Console& console, std::string_view question) {
    while (true) {
        writeText(console, question);
        writeLine(console, " Y/N?");
        std::string answer = readLine(console);
        if (answer.empty()) continue;
        if (answer[0] == 'Y' || answer[0] == 'y') return true;
        if (answer[0] == 'N' || answer[0] == 'n') return false;
        rejectionBeep(console);
        writeLine(console, "    The answer must begin with Y or N.");
    }
}

void errorBeep(Console& console, std::int16_t n) {
    soundBeep(console, n * 30);
}

void rejectionBeep(Console& console) {
    errorBeep(console, 3);
}

// An empty line is skipped silently, and a refusal does not repeat the caller's question. Needs
// low <= high, or no answer could end the loop.
std::int16_t readIntegerInRange(Console& console, std::int16_t low, std::int16_t high) {
    while (true) {
        std::string text = readLine(console);
        if (text.empty()) continue;
        if (!isIntegerText(text)) {
            rejectionBeep(console);
            writeLine(console, "    Type an integer in the interval [" + integerText(low) + ", " +
                                   integerText(high) + "] ");
            writeLine(console);
            continue;
        }
        // Kept in 32 bits until both limits are checked: 99999 cast straight to 16 bits would
        // become -31073 and could pass for a valid answer.
        std::int32_t value = parseIntegerText(text);
        if (value > high) {
            rejectionBeep(console);
            writeLine(console, "    This integer exceeds " + integerText(high) + "! (Try again).");
            continue;
        }
        if (value < low) {
            rejectionBeep(console);
            writeLine(console,
                      "    This integer is less than " + integerText(low) + "! (Try again).");
            continue;
        }
        return static_cast<std::int16_t>(value);
    }
}

namespace {

// A plain decimal number as typed (isRealText), asked again until it is one.
std::string readRealText(Console& console) {
    while (true) {
        // A blank line trims to nothing, fails the test and is refused with a beep, unlike in the
        // integer reader.
        std::string text = trimBlanks(readLine(console));
        if (isRealText(text)) return text;
        rejectionBeep(console);
        writeLine(console, "    Type a number !");
    }
}

// A bound as the refusals show it: its shortest exact digits (3, 9.5, 0.25).
std::string boundText(double bound) {
    char written[32];
    // Fifteen digits hide binary rounding: 0.1 shows as 0.1, where seventeen would give
    // 0.10000000000000001.
    std::snprintf(written, sizeof written, "%.15g", bound);
    return written;
}

}  // namespace

double readReal(Console& console) {
    return parseRealText(readRealText(console));
}

double readRealInRange(Console& console, double minimum, double maximum) {
    while (true) {
        const std::string text = readRealText(console);
        // Judged by the digits typed: a value just inside a bound may round onto it.
        if (compareDecimalWithBound(text, minimum) < 0) {
            rejectionBeep(console);
            // A minimum of 0 gets its own wording, though 0 itself is accepted.
            if (minimum == 0.0) {
                writeLine(console, "    The number should be positive!");
            } else {
                writeLine(console,
                          "    This number is less than the minimum value " + boundText(minimum));
            }
            writeLine(console, "    Input another number");
            continue;
        }
        if (compareDecimalWithBound(text, maximum) > 0) {
            rejectionBeep(console);
            writeLine(console,
                      "    This number is greater than the maximum value " + boundText(maximum));
            writeLine(console, "    Input another number");
            continue;
        }
        return parseRealText(text);
    }
}

void waitForReturn(Console& console) {
    const std::string text = readLine(console);
    if (text.empty()) return;
    // Taken as the RETURN it ends, as an answer file expects; the user is told.
    rejectionBeep(console);
    writeLine(console, "    Only RETURN is read here: the text typed was passed over.");
}

void pressReturnToContinue(Console& console) {
    writeLine(console);
    writeLine(console, "    Press <RETURN> to continue");
    waitForReturn(console);
}

void waitForReturnAtColumn(Console& console, std::size_t column) {
    writeLine(console, std::string(column, ' ') + "<RETURN>");
    waitForReturn(console);
}

bool isIntegerText(std::string_view text) {
    // The length limit also keeps parseIntegerText from overflowing, since no accepted text
    // exceeds 99999 in size.
    if (text.empty() || text.size() > kMaxIntegerText) return false;
    if (!isDigit(text[0]) && text[0] != '-') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
    }
    return true;
}

// Expects text that passed isIntegerText, as characters are not checked here. For "-42" the value
// runs 0, 4, 42 and is then negated; a lone minus gives 0.
std::int32_t parseIntegerText(std::string_view text) {
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::int32_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// Accepts an optional minus, digits and at most one point, so "-.5" and "12." pass, while "+1",
// "1e3" and "1.2.3" do not.
bool isRealText(std::string_view text) {
    if (text.empty()) return false;
    if (!isDigit(text[0]) && text[0] != '-' && text[0] != '.') return false;
    int points = text[0] == '.' ? 1 : 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '.') {
            ++points;
        } else if (!isDigit(text[i])) {
            return false;
        }
    }
    return points <= 1;
}

double parseRealText(std::string_view text) {
    // The nearest double to the digits (from_chars rounds correctly, in any locale); a lone
    // point or minus reads as 0.
    double value = 0.0;
    const char* first = text.data();
    // The minus is skipped here and applied on return; negation is exact, so the rounding is
    // unaffected.
    if (!text.empty() && text.front() == '-') ++first;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc()) value = 0.0;
    (void)end;
    return first != text.data() ? -value : value;
}

std::string trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == '\t' || text.front() == '\n' || text.front() == ' ')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Returns an owned copy, because the view may refer to a temporary line, as it does in
    // readRealText.
    return std::string(text);
}

}  // namespace kaldervine
