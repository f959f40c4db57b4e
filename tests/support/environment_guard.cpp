// Test support: environment variables restored at the end of a test.
#include "support/environment_guard.h"

#include <cstdlib>

namespace kaldervine {

// Puts back the variables changed through this guard, the latest remembered first. set and unset
// call remember before they touch the environment, and a variable that did not exist is held as an
// empty optional, so it is removed here rather than set to an empty text.
EnvironmentGuard::~EnvironmentGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
}

void EnvironmentGuard::remember(const std::string& name) {
    // A later change must not replace the first saved value, or the test's own setting would be
    // restored.
    for (const auto& entry : saved_) {
        if (entry.first == name) return;
    }
    const char* value = std::getenv(name.c_str());
    saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}

void EnvironmentGuard::set(const std::string& name, const std::string& value) {
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void EnvironmentGuard::unset(const std::string& name) {
    remember(name);
    unsetenv(name.c_str());
}

}  // namespace kaldervine
