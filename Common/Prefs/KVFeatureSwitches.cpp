/*
 * Reads the preference afresh on each call and walks its names until one equals the name asked
 * for.
 */
#include "Common/Prefs/KVFeatureSwitches.h"

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"

bool KVFeatureSwitches::IsOn(const std::string& name) {
    // Without preferences (a tool, a test) nothing is switched on.
    if (name.empty() || !KVPreferencesFactory::TryGetInstance()) return false;
    std::string list;
    KVPreferences().GetString(kPreference, list);
    const char* const separators = ", \t\r\n";
    std::size_t start = list.find_first_not_of(separators);
    while (start != std::string::npos) {
        const std::size_t end = list.find_first_of(separators, start);
        // Compares the whole entry: in "Foo, Bar" the first spans 0 to 3 and the second starts at
        // 5 and runs to the end, so "Ba" matches neither.
        if (list.compare(start, end == std::string::npos ? std::string::npos : end - start, name) == 0)
            return true;
        // After the last entry `end` is npos; the search from there gives npos too and ends the
        // loop.
        start = list.find_first_not_of(separators, end);
    }
    return false;
}
