// Text typed by the user, made safe to echo: what a terminal would take as a control (an
// escape sequence, a bell) or cannot show (invalid UTF-8) is written as \xHH instead.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// `text` with every control byte (0x00..0x1f, 0x7f), every byte of an invalid UTF-8 sequence
// and every backslash written as "\xHH"; valid UTF-8 characters and other bytes unchanged.
std::string printableText(std::string_view text);

}  // namespace kaldervine
