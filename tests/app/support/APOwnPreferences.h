#pragma once
// The program's preferences over a settings file of the test's own, for a test's scope.

#include <memory>

#include "Common/Prefs/KVPreferencesFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/support/KVTestSupport.h"

namespace apptest {

// Made before the windows of a test and destroyed after them: what the test's commands store (a
// ruler shown, a tab chosen, a strip's height) is read back as the program reads it, and at the
// end the slot is emptied, so that the tests after read the process's own preferences, untouched.
class OwnPreferences {
public:
    OwnPreferences() {
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(mFolder.File("Korvel.ini")));
    }
    ~OwnPreferences() { KVPreferencesFactory::Reset(); }
    OwnPreferences(const OwnPreferences&) = delete;
    OwnPreferences& operator=(const OwnPreferences&) = delete;

private:
    kvtest::TempDir mFolder;
};

}  // namespace apptest
