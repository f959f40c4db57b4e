// The validated entry routines and the text tests they are built on.
#include "entry/console_entry.h"

#include <cmath>

#include "records/number_notation.h"

namespace kaldervine {
namespace {

constexpr std::size_t kMaxIntegerText =
    5;  // "-9999" or "99999": the 16-bit range and a little more

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool askYesNo(Console& console, std::string_view question) {
    while (true) {
        writeText(console, question);
        writeLine(console, " Y/N?");
        std::string answer = readLine(console);
        if (answer.empty()) continue;
        if (answer[0] == 'Y' || answer[0] == 'y') return true;
        if (answer[0] == 'N' || answer[0] == 'n') return false;
    }
}

void errorBeep(Console& console, std::int16_t n) {
    soundBeep(console, n * 30);
}

void rejectionBeep(Console& console) {
    errorBeep(console, 3);
}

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

double readReal(Console& console) {
    while (true) {
        std::string text = trimBlanks(readLine(console));
        if (isRealText(text)) return parseRealText(text);
        rejectionBeep(console);
        writeText(console, "Type a number ! ");
    }
}

double readRealInRange(Console& console, double minimum, double maximum) {
    while (true) {
        double x = readReal(console);
        if (x < minimum) {
            rejectionBeep(console);
            if (minimum == 0.0) {
                writeLine(console, "    The number should be positive!");
            } else {
                writeLine(console, "    This number is less that the minimum value " +
                                       fixedText(minimum, 5, 2));
            }
            writeLine(console, "    Input another number");
            continue;
        }
        if (x > maximum) {
            rejectionBeep(console);
            writeLine(console, "    This number is greater that the maximum value " +
                                   fixedText(maximum, 5, 2));
            writeLine(console, "    Input another number");
            continue;
        }
        return x;
    }
}

void waitForReturn(Console& console) {
    readLine(console);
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
    if (text.empty() || text.size() > kMaxIntegerText) return false;
    if (!isDigit(text[0]) && text[0] != '-') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
    }
    return true;
}

std::int32_t parseIntegerText(std::string_view text) {
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    std::int32_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return negative ? -value : value;
}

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
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    int decimals = 0;
    bool afterPoint = false;
    double value = 0.0;
    for (char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        value = value * 10.0 + (c - '0');
        if (afterPoint) ++decimals;
    }
    value /= std::pow(10.0, decimals);
    return negative ? -value : value;
}

std::string trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == '\t' || text.front() == '\n' || text.front() == ' ')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace kaldervine
