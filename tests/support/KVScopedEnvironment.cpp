/*
 * Saves a variable's value, changes it, and puts the saved state back through the same Apply.
 */
#include "tests/support/KVScopedEnvironment.h"

#include <cstdlib>
#include <utility>

namespace kvtest {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : mName(std::move(name)) {
    // Copied before Apply runs, since setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(mName.c_str())) mOld = old;
    Apply(mName, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Apply(mName, mOld);
}

void ScopedEnvironment::Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

}  // namespace kvtest
