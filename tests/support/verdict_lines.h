// The verdict of an estimate as the listing and the results file show it: the lines directly
// under the estimated model's variance line, up to the next blank line.
#pragma once

#include <string>

namespace kaldervine::testing {

// In `text`, after the first occurrence of `heading`, the lines that follow the first line
// starting with `label`, up to (not including) the next empty line, each ended by "\n".
// Empty when the verdict is silent; "<missing>" when the heading or the label is not found.
inline std::string linesUnder(const std::string& text, const std::string& heading,
                              const std::string& label) {
    const auto block = text.find(heading);
    if (block == std::string::npos) return "<missing>";
    const auto labelLine = text.find("\n" + label, block);
    if (labelLine == std::string::npos) return "<missing>";
    const auto first = text.find('\n', labelLine + 1);
    const auto end = text.find("\n\n", first);
    if (first == std::string::npos || end == std::string::npos) return "<missing>";
    return text.substr(first + 1, end - first);
}

// The verdict in the sampling dialog's listing.
inline std::string listedVerdict(const std::string& transcript) {
    return linesUnder(transcript, "    THE COEFFICIENTS OF THE ESTIMATED MODEL\n",
                      "    where the variance of the specified process is 1: ");
}

// The verdict in the results file.
inline std::string filedVerdict(const std::string& results) {
    return linesUnder(results, "    THE PARAMETERS THE ESTIMATED MODEL\n", "      varEpsilon = ");
}

}  // namespace kaldervine::testing
