// The console's standard number reading, used by the entry forms: one number token with an
// optional sign, decimal point and exponent; the rest of its line is discarded.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace kaldervine {

// True when `token` is a finite number in the standard notation: an optional sign, digits with
// at most one decimal point (at least one digit), then optionally e or E, a sign and digits.
// No blanks, no hexadecimal, no nan or inf, nothing that overflows (1e999).
bool parseStandardNumber(std::string_view token, double& value);

// Skips blanks and empty lines, takes the number up to the next blank or the line end and
// discards the rest of that line. The prompt (may be empty) is written before the first
// reading and again after a rejected text, which beeps and writes "    Type a number".
double readStandardNumber(Console& console, std::string_view prompt = {});

}  // namespace kaldervine
