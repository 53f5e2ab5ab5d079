/*
 * Reads and writes a table's sort and column settings in one of two places. The user store builds
 * text keys from GetPrefsName and opens its preference store for each operation, so it caches no
 * settings. The script store reaches the settings object inside the script through member function
 * pointers, and falls back to defaults when there is no script. Column layout is handled here for
 * the user store only.
 */
#include "navigator/Tables/KVDynamicTableDelegatePrefs.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "script/Script/KVScript.h"

KVDynamicTableDelegateUserPrefs::KVDynamicTableDelegateUserPrefs(std::shared_ptr<KVPreferenceImp> store)
    : mStore(std::move(store)) {}

KVDynamicTableDelegateUserPrefs::~KVDynamicTableDelegateUserPrefs() = default;

// Without a given store, each call creates a new one, owned by the returned pointer.
std::shared_ptr<KVPreferenceImp> KVDynamicTableDelegateUserPrefs::Store() const {
    if (mStore) return mStore;
    return std::shared_ptr<KVPreferenceImp>(KVPreferencesFactory::GetInstance().CreatePreference());
}

std::string KVDynamicTableDelegateUserPrefs::WidthKey(const std::string& column) const {
    return GetPrefsName() + "." + column + ".width";
}

std::string KVDynamicTableDelegateUserPrefs::PositionKey(const std::string& column) const {
    return GetPrefsName() + "." + column + ".position";
}

void KVDynamicTableDelegateUserPrefs::SaveSort(KVScript*, const std::string& column, bool ascending) {
    KVPreferences prefs(Store());
    prefs.SetString(GetPrefsName() + ".Sort.by", column);
    prefs.SetBool(GetPrefsName() + ".Sort.order", ascending);
}

std::string KVDynamicTableDelegateUserPrefs::GetSortColumn(const KVScript*) const {
    std::string column;
    KVPreferences(Store()).GetString(GetPrefsName() + ".Sort.by", column);
    return column;
}

// The initial value is the answer when the key is absent, so an unsaved sort is ascending.
bool KVDynamicTableDelegateUserPrefs::IsSortAscending(const KVScript*) const {
    bool ascending = true;
    KVPreferences(Store()).GetBool(GetPrefsName() + ".Sort.order", ascending);
    return ascending;
}

std::vector<KVTableColumn> KVDynamicTableDelegateUserPrefs::LoadColumns(
    const std::vector<KVTableColumn>& all) const {
    const KVPreferences prefs(Store());
    std::vector<std::pair<std::int32_t, KVTableColumn>> shown;
    for (const KVTableColumn& column : all) {
        // The width doubles as the shown flag: -1 stands for "no key", so a column without a
        // stored width is left out.
        std::int32_t width = -1;
        prefs.GetInt(WidthKey(column.name), width);
        if (width == -1) continue;
        std::int32_t position = -1;
        prefs.GetInt(PositionKey(column.name), position);
        KVTableColumn taken = column;
        taken.width = width;
        shown.emplace_back(position, std::move(taken));
    }
    // Stored positions 2, none and 1 for columns A, B and C sort as 2, -1 and 1, giving B, C, A.
    // The sort must be stable so that columns sharing a position keep the order of `all`.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<KVTableColumn> columns;
    columns.reserve(shown.size());
    for (auto& entry : shown) columns.push_back(std::move(entry.second));
    return columns;
}

void KVDynamicTableDelegateUserPrefs::SaveColumns(const std::vector<KVTableColumn>& all,
                                                  const std::vector<KVTableColumn>& shown) {
    KVPreferences prefs(Store());
    // Clearing comes before writing: a column now hidden would otherwise keep its old width key,
    // and LoadColumns would show it again.
    for (const KVTableColumn& column : all) {
        prefs.RemoveValue(WidthKey(column.name));
        prefs.RemoveValue(PositionKey(column.name));
    }
    std::int32_t position = 1;
    for (const KVTableColumn& column : shown) {
        prefs.SetInt(WidthKey(column.name), column.width);
        prefs.SetInt(PositionKey(column.name), position++);
    }
}

// Changes the settings without announcing it; the delegate's NoteSettingsChanged is what posts the
// document change.
void KVDynamicTableDelegateXMLPrefs::SaveSort(KVScript* script, const std::string& column, bool ascending) {
    if (!script) return;
    // The reference is needed: the setters must act on the script's own settings, not on a copy.
    KVNavigatorTablePrefs& settings = (script->*mSettings)();
    settings.SetSortColumn(column);
    settings.SetSortAscending(ascending);
}

// The const getter is used because the script is const here; an empty answer makes the delegate
// fall back to its default sort column.
std::string KVDynamicTableDelegateXMLPrefs::GetSortColumn(const KVScript* script) const {
    return script ? (script->*mConstSettings)().GetSortColumn() : std::string();
}

bool KVDynamicTableDelegateXMLPrefs::IsSortAscending(const KVScript* script) const {
    return script ? (script->*mConstSettings)().IsSortAscending() : true;
}
