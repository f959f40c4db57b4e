// Test support: permission checks that mean something when the tests run as root, who may
// write any file and into any folder.
#pragma once

#include <filesystem>
#include <functional>

namespace kaldervine::testing {

// The user id of nobody, who owns nothing on the test machine.
constexpr unsigned kNobody = 65534;

// Runs `body` as an ordinary user. When the tests are not root it runs here; as root it runs
// in a child that is the user nobody, after `folder` and everything in it have been given to
// nobody. The child's failures fail the calling test.
void runAsUnprivilegedUser(const std::filesystem::path& folder, const std::function<void()>& body);

}  // namespace kaldervine::testing
