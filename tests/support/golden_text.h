// Golden texts for the dialogue and file tests: a text compared with its file under
// tests/data; with KALDERVINE_UPDATE_GOLDEN=1 in the environment the file is rewritten instead.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kaldervine::testing {

// `relativePath` is taken from the tests/data folder, e.g. "dialogs/white_noise.txt".
::testing::AssertionResult matchesGolden(const std::string& relativePath, const std::string& text);

// `text` with every occurrence of a run's scratch `folder` written as "<folder>", so that the
// lines that give a written file's full path compare equal from run to run.
std::string withScratchFolderNamed(std::string text, const std::string& folder);

}  // namespace kaldervine::testing
