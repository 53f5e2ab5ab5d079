#pragma once
// Helpers of the navigator's tests: an active script pane, preferences in memory, a table that
// records what it asks of its view, and a fake dialog layer.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Common/Prefs/KVPreferenceImp.h"
#include "Common/UI/KVDisplayPane.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Panes/KVScriptPaneInterface.h"

namespace NavigatorTesting {

// A script pane showing a script (not owned).
class NVScriptPane : public KVDisplayPane, public KVScriptPaneInterface {
public:
    explicit NVScriptPane(KVScript* script) : mScript(script) {}
    KVScript* GetScript() const override { return mScript; }
    void SetScript(KVScript* script) { mScript = script; }
    RangeList GetSelectedRanges() override { return ranges; }

    // The pane's selection (UTF-16 offsets of its script's text).
    RangeList ranges;

private:
    KVScript* mScript;
};

// Makes the pane (may be null) the active pane while it lives.
class NVActivePaneScope {
public:
    explicit NVActivePaneScope(KVDisplayPane* pane);
    ~NVActivePaneScope();
    NVActivePaneScope(const NVActivePaneScope&) = delete;
    NVActivePaneScope& operator=(const NVActivePaneScope&) = delete;

private:
    KVNavigatorPanes::Source mPrevious;
};

// A preference store of ints, bools and strings in a map; other kinds are not kept.
class NVMemoryPreferences : public KVPreferenceImp {
public:
    using Value = std::variant<std::int32_t, bool, std::string>;
    std::map<std::string, Value> values;

    void GetDirectorySpec(const std::string&, KVDirectorySpec&) const override {}
    void GetFileSpec(const std::string&, KVFileSpec&) const override {}
    void GetBool(const std::string& key, bool& out) const override { Read(key, out); }
    void GetColor(const std::string&, KVColor&) const override {}
    void GetRect(const std::string&, KVGenericRect<int>&) const override {}
    void GetInt(const std::string& key, std::int32_t& out) const override { Read(key, out); }
    void GetString(const std::string& key, std::string& out) const override { Read(key, out); }
    void GetDictionary(const std::string&, KVPreferenceDictionary&) const override {}
    void GetUInt64(const std::string&, std::uint64_t&) const override {}
    void GetWindowFrame(const std::string&, KVGenericRect<int>&) const override {}
    bool HasValue(const std::string& key) const override { return values.count(key) != 0; }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void SetDirectorySpec(const std::string&, const KVDirectorySpec&) override {}
    void SetFileSpec(const std::string&, const KVFileSpec&) override {}
    void SetBool(const std::string& key, bool value) override { values[key] = value; }
    void SetColor(const std::string&, const KVColor&) override {}
    void SetRect(const std::string&, const KVGenericRect<int>&) override {}
    void SetInt(const std::string& key, std::int32_t value) override { values[key] = value; }
    void SetDictionary(const std::string&, const KVPreferenceDictionary&) override {}
    void SetUInt64(const std::string&, std::uint64_t) override {}
    void SetWindowFrame(const std::string&, const KVGenericRect<int>&) override {}
    void RemoveValue(const std::string& key) override { values.erase(key); }

private:
    template <class T>
    void Read(const std::string& key, T& out) const {
        const auto it = values.find(key);
        if (it != values.end())
            if (const T* value = std::get_if<T>(&it->second)) out = *value;
    }
};

// A table recording the view calls the model makes: "count N", "reload N", "reload all".
class NVRecordingTable : public KVDynamicTable {
public:
    using KVDynamicTable::KVDynamicTable;
    void ReloadRow(int row) override { calls.push_back("reload " + std::to_string(row)); }
    void ReloadAllRows() override { calls.push_back("reload all"); }
    void SetRowCount(int count) override { calls.push_back("count " + std::to_string(count)); }
    KVContextMenuItem ShowContextMenu(const KVContextMenuItem::ItemList& items,
                                      KVGenericPoint<int>) override {
        shownMenus.push_back(items);
        return menuAnswer;
    }
    // The texts of the shown column of every row, in display order.
    std::vector<std::string> ColumnTexts(const std::string& column);

    std::vector<std::string> calls;
    std::vector<KVContextMenuItem::ItemList> shownMenus;
    KVContextMenuItem menuAnswer;
};

// A view of a table's rows that sees only what the table tells it (a rebuild's changes, reloads,
// row counts): every row it was not told of shows what it showed before.
class NVShadowTable : public NVRecordingTable {
public:
    using NVRecordingTable::NVRecordingTable;
    void SetRowCount(int count) override;
    void ReloadAllRows() override { CopyAll(); }
    void ReloadRow(int row) override;
    void ShowRowChanges(const RowChanges& changes) override;
    // Every cell of every row the view shows, and of every row the table holds, one row a line.
    std::string DumpShown() const;
    std::string DumpRows() const;

    std::vector<KVTableTypes::Row> shown;
    int resets = 0;
    int reloaded = 0;

private:
    void CopyAll();
};

}  // namespace NavigatorTesting
