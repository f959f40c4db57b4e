// Test support: environment variables changed for one test and given back afterwards, so that
// tests run one after another in the same process do not see each other's display settings.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kaldervine {

class EnvironmentGuard {
  public:
    EnvironmentGuard() = default;
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;
    ~EnvironmentGuard();  // restores every variable to its value before the first change

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);

  private:
    void remember(const std::string& name);
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace kaldervine
