// Files written under a name typed by the user: an existing file is replaced only by a
// complete new one, so a failed write leaves it as it was.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// Writes `text` as the whole content of the file `name`, used as typed. A symbolic link is
// followed to the file it names, which need not exist yet; the link stays. A regular file (or
// a new one) is written to a temporary file ".kvXXXXXX" in its folder and renamed over the
// old, which keeps its permissions; a file with other hard links, a device or a pipe is
// written in place. A file the user may not write is refused, as it would be by an editor.
// On failure nothing of the new text is left behind (except in a file written in place) and
// `reason` says why (the system's words).
bool replaceFileContents(const std::string& name, std::string_view text, std::string& reason);

}  // namespace kaldervine
