// Saving a file from a dialogue, and telling the user when that cannot be done.
#include "shell/file_output.h"

#include "platform/text_file.h"
#include "shell/console_entry.h"

namespace kaldervine {

bool saveTextFile(Console& console, const std::string& name, std::string_view text) {
    std::string reason;
    if (replaceFileContents(name, text, reason)) return true;
    errorBeep(console, 3);
    writeLine(console);
    writeLine(console, "    The file " + name + " could not be written: " + reason);
    pressReturnToContinue(console);
    return false;
}

}  // namespace kaldervine
