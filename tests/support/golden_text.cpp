// Golden texts: compared, or rewritten on request.
#include "support/golden_text.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kaldervine::testing {
namespace {

bool updateRequested() {
    const char* flag = std::getenv("KALDERVINE_UPDATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

}  // namespace

::testing::AssertionResult matchesGolden(const std::string& relativePath, const std::string& text) {
    const std::string path = std::string(KALDERVINE_TEST_DATA) + "/" + relativePath;
    if (updateRequested()) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return ::testing::AssertionFailure() << "cannot rewrite " << path;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "no golden file " << path << " (KALDERVINE_UPDATE_GOLDEN=1 writes it)";
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs from " << path << "\n--- expected\n"
                                         << expected.str() << "\n--- actual\n"
                                         << text;
}

}  // namespace kaldervine::testing
