// Saving a results or figure file from a dialogue: the user is told when it cannot be
// written, and the session goes on.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace kaldervine {

// Writes the file; on failure beeps, writes "    The file <name> could not be written: <reason>"
// and pauses with "    Press <RETURN> to continue". Returns whether the file was written.
bool saveTextFile(Console& console, const std::string& name, std::string_view text);

}  // namespace kaldervine
