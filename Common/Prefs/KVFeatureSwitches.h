#pragma once
// KVFeatureSwitches: behaviours switched on by name in the preferences, for testing and support.

#include <string>

// The preference "Feature Switches" lists names separated by commas or white space; a listed name
// is on. Names are compared exactly.
class KVFeatureSwitches {
public:
    static constexpr const char* kPreference = "Feature Switches";
    // Makes every joining peer's version incompatible, so the mismatch path can be tried.
    static constexpr const char* kCheckCollabCompatibility = "CheckCollabCompatibility";

    static bool IsOn(const std::string& name);

    KVFeatureSwitches() = delete;
};
