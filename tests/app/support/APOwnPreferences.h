#pragma once
// The program's preferences over a settings file of the test's own, for a test's scope.

#include <memory>
#include <utility>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/support/KVTestSupport.h"

namespace apptest {

// Made before the windows of a test and destroyed after them: what the test's commands store (a
// ruler shown, a tab chosen, a strip's height) is read back as the program reads it, and at the
// end the factory that was there before is back, so that the tests after read their preferences
// untouched.
class OwnPreferences {
public:
    OwnPreferences()
        : mPrevious(KVPreferencesFactory::ExchangeInstance(
              std::make_unique<KMPreferencesFactory>(mFolder.File("Korvel.ini")))) {}
    ~OwnPreferences() { KVPreferencesFactory::SetInstance(std::move(mPrevious)); }
    OwnPreferences(const OwnPreferences&) = delete;
    OwnPreferences& operator=(const OwnPreferences&) = delete;

private:
    kvtest::TempDir mFolder;  // made before the factory over it, removed after
    std::unique_ptr<KVPreferencesFactory> mPrevious;
};

}  // namespace apptest
