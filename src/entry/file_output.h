// Saving a results or figure file from a dialogue: the user is told where it went, or why it
// could not be written and may name another file; the session goes on either way.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace kaldervine {

// Writes `text` under `name` (used as typed). When it is written, one line, shown after the
// next clear of the console (the screen that follows),
// "    <what> written to <path>" gives the file's full path. When it cannot be written: a
// beep, "    The file <name> could not be written: <reason>", a blank line and `prompt`
// again; the name typed there is tried next, and an empty one gives up. `name` ends as the
// last name tried. Returns whether a file was written.
bool saveTextFile(Console& console, std::string_view prompt, std::string& name,
                  std::string_view text, std::string_view what);

// The full path of a name as typed, for the user to find the file by: relative to the
// current folder, "." steps dropped (".." steps kept, as a link may stand before them).
std::string fullPathOf(const std::string& name);

}  // namespace kaldervine
