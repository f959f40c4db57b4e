// The validated entry routines through which the dialogues read their answers. None of them
// fails: each asks again until the answer is acceptable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace kaldervine {

// Writes the question followed by " Y/N?"; only the first character of the answer counts. An
// answer that is neither (other than an empty line) beeps and says "    The answer must begin
// with Y or N." before the question.
bool askYesNo(Console& console, std::string_view question);
// A tone of n x 30 ms.
void errorBeep(Console& console, std::int16_t n);
// The tone of a rejected entry, and of a step refused or put first (errorBeep with n = 3,
// 90 ms): every dialogue sounds this one.
void rejectionBeep(Console& console);
std::int16_t readIntegerInRange(Console& console, std::int16_t low, std::int16_t high);
// A plain decimal number: digits, one point, a leading minus; no exponent. Other text beeps
// and writes "    Type a number !" on a line of its own. The nearest double is returned.
double readReal(Console& console);
// readReal within [minimum, maximum], judged by the exact value of the digits typed; a number
// outside beeps and says which bound it passes ("    This number is greater than the maximum
// value 1") before "    Input another number".
double readRealInRange(Console& console, double minimum, double maximum);
// Reads the line that RETURN ends. Text typed before the RETURN is passed over (as the RETURN
// itself), after a beep and "    Only RETURN is read here: the text typed was passed over.".
void waitForReturn(Console& console);
// A blank line, "    Press <RETURN> to continue" and the wait.
void pressReturnToContinue(Console& console);
// "<RETURN>" after `column` blanks, the column that lines it up with the screen above it,
// and the wait.
void waitForReturnAtColumn(Console& console, std::size_t column);

bool isIntegerText(std::string_view text);
std::int32_t parseIntegerText(std::string_view text);
bool isRealText(std::string_view text);
double parseRealText(std::string_view text);
std::string trimBlanks(std::string_view text);

}  // namespace kaldervine
