/*
 * Reads, edits and rewrites a list of file paths held in the preferences. Note and Remove take the
 * list from GetPaths, change that copy and hand it whole to Store, which numbers it afresh; Clear
 * drops the stored value instead. No copy is kept between calls.
 */
#include "app/platform/Documents/KMRecentDocuments.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <system_error>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPreferences.h"

namespace {

// The position of a dictionary key; 0 when the key is no position.
int PositionOf(const std::string& key) {
    int position = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
    // The whole key must be a positive number: "12" gives 12, while "12a", "-3" and a value too
    // large for int give 0.
    return error == std::errc() && end == key.data() + key.size() && position > 0 ? position : 0;
}

}  // namespace

std::vector<std::string> KMRecentDocuments::GetPaths() {
    KVPreferenceDictionary stored;
    try {
        const KVPreferences preferences;
        preferences.GetDictionary(kPreferenceKey, stored);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        return {};
    }
    std::map<int, std::string> byPosition;
    for (const auto& [key, path] : stored) {
        const int position = PositionOf(key);
        // Two keys can give one position, such as "1" and "01"; emplace keeps the first one met.
        if (position > 0 && std::filesystem::path(path).is_absolute()) byPosition.emplace(position, path);
    }
    // Positions only give the order, so gaps close up; a path listed twice keeps its lower
    // position.
    std::vector<std::string> paths;
    for (auto& [position, path] : byPosition) {
        if (static_cast<int>(paths.size()) == kMaximumCount) break;
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    return paths;
}

void KMRecentDocuments::Note(const std::string& path) {
    if (path.empty()) return;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return;
    // Dot segments are folded as text, so "/a/x/../b" and "/a/b" become one entry; symbolic links
    // are not resolved.
    const std::string full = absolute.lexically_normal().string();
    std::vector<std::string> paths = GetPaths();
    paths.erase(std::remove(paths.begin(), paths.end(), full), paths.end());
    paths.insert(paths.begin(), full);
    if (static_cast<int>(paths.size()) > kMaximumCount) paths.resize(kMaximumCount);
    Store(paths);
}

void KMRecentDocuments::Remove(const std::vector<std::string>& removed) {
    if (removed.empty()) return;
    std::vector<std::string> paths = GetPaths();
    const auto end = std::remove_if(paths.begin(), paths.end(), [&](const std::string& path) {
        return std::find(removed.begin(), removed.end(), path) != removed.end();
    });
    // Nothing matched, so the preferences are not written.
    if (end == paths.end()) return;
    paths.erase(end, paths.end());
    Store(paths);
}

void KMRecentDocuments::Clear() {
    try {
        KVPreferences preferences;
        preferences.RemoveValue(kPreferenceKey);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // The list stays as it was.
    }
}

void KMRecentDocuments::Store(const std::vector<std::string>& paths) {
    KVPreferenceDictionary stored;
    // Keys start at "1" because PositionOf treats 0 as no position.
    for (std::size_t i = 0; i < paths.size(); ++i) stored.emplace(std::to_string(i + 1), paths[i]);
    try {
        KVPreferences preferences;
        preferences.SetDictionary(kPreferenceKey, stored);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // The list stays as it was.
    }
}
