#pragma once
// KVScriptNoteDynamicTableDelegate: the script notes of the front script as a navigator table.

#include <map>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"

struct KVScriptNote;

// One row per note (in id order) with its hidden "UniqueId", "Order" (its place among the
// anchored notes in script order, empty for a general note), "Name", "Type", the date texts and
// their ISO forms, "Page", "Scene #", "Color" and "In Script" (image 8 when anchored). The filter
// searches the row number, text, name, type, dates, page and scene; every order ends with the
// note's order and then its id. Keeps its layout in the user's preferences under
// "ScriptNoteDynamic".
class KVScriptNoteDynamicTableDelegate : public KVDynamicTableDelegate {
public:
    static constexpr const char* kNameColumn = "Name";
    static constexpr const char* kTypeColumn = "Type";
    static constexpr const char* kDateCreatedColumn = "Date Created";
    static constexpr const char* kDateModifiedColumn = "Date Modified";
    static constexpr const char* kDateData = "Date Data";
    static constexpr const char* kModifiedDateData = "Modified Date Data";
    static constexpr const char* kPageColumn = "Page";
    static constexpr const char* kSceneNumberColumn = "Scene #";
    static constexpr const char* kInScriptColumn = "In Script";
    static constexpr int kCheckmarkImage = 8;
    static constexpr const char* kNoteDataUpdated = KVNotificationNames::kScriptNoteDataUpdated;

    KVScriptNoteDynamicTableDelegate();
    // For tests and derived tables: the settings store (null: none).
    explicit KVScriptNoteDynamicTableDelegate(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs);

    int GetColumnAlignment(const std::string& name) const override;
    int GetColumnKind(const std::string& name) const override;
    std::vector<KVTableColumn> LoadColumns(KVScript*) override { return LoadColumnPrefs(); }
    void SaveColumns(KVScript*, const std::vector<KVTableColumn>& columns) override {
        SaveColumnPrefs(columns);
    }
    std::vector<KVTableColumn> GetAllColumns() const override;
    std::vector<KVTableColumn> GetMenuColumns() const override { return GetAllColumns(); }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript* script) override;
    // Places the anchored notes in script order and the notes in id order once per rebuild.
    void PrepareRows(KVScript* script) override;
    int GetRowCount(KVScript* script, bool forExport) override;
    KVTableTypes::Row MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) override;
    bool IsRowGreater(const KVTableTypes::Row& rowA, const KVTableTypes::Row& rowB,
                      const std::string& sortColumn) const override;
    int UpdateRows(const std::string& name, KVDynamicTableRows& rows, const std::string& data,
                   KVScript* script, KVDynamicTable& table) override;
    int GetRowToSelect(const KVDynamicTableRows& rows, const KVNotification& notification,
                       KVScriptPaneInterface* pane, KVDynamicTable& table) override;
    void RowDoubleClicked(const KVTableTypes::Row& cells, const KVTableColumn& column) override;
    void RowSelected(const KVTableTypes::Row& cells, const KVTableColumn& column) override;

private:
    KVTableTypes::Row MakeNoteRow(KVScript& script, const KVScriptNote& note);
    int OrderOf(const KVScriptNote& note) const;

    // What PrepareRows read for the script: note id -> place among the anchored notes (from 1),
    // and the notes in id order (the manager sorts them on every query).
    std::map<int, int> mOrders;
    // Note id -> the start of the paragraph it is anchored to (looked up once: the manager
    // searches the paragraph runs for it).
    std::map<int, int> mAnchors;
    const KVScript* mPrepared = nullptr;
    std::vector<KVScriptNote*> mNotes;
};
