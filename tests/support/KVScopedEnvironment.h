#pragma once
// A scoped change of one environment variable, so a test leaves the process environment as it
// found it.

#include <optional>
#include <string>

namespace kvtest {

// Sets (or, with no value, unsets) the variable for its lifetime and restores the earlier value,
// or its absence, on destruction.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Apply(const std::string& name, const std::optional<std::string>& value);

    std::string mName;
    std::optional<std::string> mOld;
};

}  // namespace kvtest
