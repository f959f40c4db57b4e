// Files written under a name typed by the user: an existing file is replaced only by a
// complete new one, so a failed write leaves it as it was.
#pragma once

#include <string>
#include <string_view>

namespace kaldervine {

// Writes `text` as the whole content of the file `name`, used as typed. A symbolic link is
// followed to the file it names, which need not exist yet; the link stays. A regular file (or
// a new one) is written to a temporary file ".kvXXXXXX" in its folder, removed on every way
// out (a signal included), and renamed over the old, which keeps its permissions. A file with
// other hard links is written in place once the space for the new text is reserved; a device
// or a pipe is opened without blocking (a FIFO that no one reads is refused) and written in
// place. A file the user may not write is refused, as it would be by an editor, and so is a
// name the system refuses (too long, a folder that is not one). On failure the old contents
// are left whole and nothing of the new text behind (except in a device, a pipe, or a linked
// file whose write failed after its space was reserved), and `reason` says why (the system's
// words).
bool replaceFileContents(const std::string& name, std::string_view text, std::string& reason);

}  // namespace kaldervine
