// Files written under a name typed by the user: an existing file is replaced only by a
// complete new one, so a failed write leaves it as it was.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// Writes `text` as the whole content of the file `name`, used as typed. A regular file (or a
// new one) is written to a temporary file in the same folder and renamed over the old; a
// name that is not a regular file (a device, a pipe) is written in place. On failure nothing
// of the new text is left behind and `reason` says why (the system's words).
bool replaceFileContents(const std::string& name, std::string_view text, std::string& reason);

}  // namespace kaldervine
