// libFuzzer target: the whole dialogue typed from arbitrary bytes, in-process, with a
// headless window. File names are confined to a scratch folder made at start (the process
// also works there), which is removed when the fuzzer exits.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/hostile_session.h"

namespace {

std::string scratchFolder;

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kaldervine-fuzz-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    scratchFolder = name.data();
    if (!kaldervine::testing::prepareScratchFolder(scratchFolder)) std::abort();
    if (::chdir(scratchFolder.c_str()) != 0) std::abort();
    std::atexit(removeScratchFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto run = kaldervine::testing::runHostileSession(bytes, scratchFolder);
    // Every way out ends at the main menu or inside a dialogue, the window closed.
    if (run.status != 0 && run.status != 3) std::abort();
    if (run.windowOpen) std::abort();
    // No listing, figure file or results file shows a number that is not finite.
    if (run.nonFiniteShown) std::abort();
    return 0;
}
