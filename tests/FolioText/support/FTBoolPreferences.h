#pragma once
// An installed preferences factory whose stores hold Booleans only, for the key tests.

#include <map>
#include <memory>
#include <string>

#include "Common/Prefs/KVPreferencesFactory.h"

namespace FolioTesting {

// Installs the factory when made and removes it when destroyed.
class FTBoolPreferencesScope {
public:
    FTBoolPreferencesScope();
    ~FTBoolPreferencesScope();
    FTBoolPreferencesScope(const FTBoolPreferencesScope&) = delete;
    FTBoolPreferencesScope& operator=(const FTBoolPreferencesScope&) = delete;

    void Set(const std::string& key, bool value) { (*mValues)[key] = value; }

private:
    std::shared_ptr<std::map<std::string, bool>> mValues = std::make_shared<std::map<std::string, bool>>();
};

}  // namespace FolioTesting
