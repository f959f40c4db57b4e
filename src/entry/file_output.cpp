// Saving a file from a dialogue, saying where it went, and asking again when it cannot be.
#include "entry/file_output.h"

#include <filesystem>

#include "entry/console_entry.h"
#include "platform/text_file.h"

namespace kaldervine {
namespace {

void reportUnwrittenFile(Console& console, const std::string& name, const std::string& reason) {
    rejectionBeep(console);
    writeLine(console);
    writeLine(console, "    The file " + name + " could not be written: " + reason);
    writeLine(console);
}

}  // namespace

bool saveTextFile(Console& console, std::string_view prompt, std::string& name,
                  std::string_view text, std::string_view what) {
    while (!name.empty()) {
        std::string reason;
        if (replaceFileContents(name, text, reason)) {
            // Shown on the next screen: the menu that follows clears this one at once.
            noteAfterClear(console, "    " + std::string(what) + " written to " + fullPathOf(name));
            return true;
        }
        reportUnwrittenFile(console, name, reason);
        writeText(console, prompt);
        name = readLine(console, kMaxNameLength);
    }
    return false;
}

std::string fullPathOf(const std::string& name) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) return name;
    std::filesystem::path kept;
    for (const auto& step : full) {
        if (step != ".") kept /= step;
    }
    return kept.string();
}

}  // namespace kaldervine
