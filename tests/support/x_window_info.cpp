// The place of a named window through xwininfo.
#include "support/x_window_info.h"

#include <string_view>
#include <vector>

#include "support/child_process.h"

namespace kaldervine {
namespace {

// The integer after "label" in xwininfo's report; false when the label is missing.
bool fieldAfter(const std::string& report, std::string_view label, int& value) {
    std::size_t at = report.find(label);
    if (at == std::string::npos) return false;
    value = std::stoi(report.substr(at + label.size()));
    return true;
}

}  // namespace

bool windowViewable(const std::string& display, const std::string& title, WindowPlace& place) {
    std::vector<unsigned char> output;
    std::string error;
    if (!runCapturingOutput({"xwininfo", "-display", display, "-name", title}, 2000, output,
                            error)) {
        return false;
    }
    const std::string report(output.begin(), output.end());
    if (report.find("Map State: IsViewable") == std::string::npos) return false;
    return fieldAfter(report, "Absolute upper-left X:", place.left) &&
           fieldAfter(report, "Absolute upper-left Y:", place.top) &&
           fieldAfter(report, "Width:", place.width) && fieldAfter(report, "Height:", place.height);
}

}  // namespace kaldervine
