#pragma once
// KVDynamicTableDelegate: the base of the objects that fill and interpret a navigator table.

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/UI/KVContextMenuItem.h"
#include "navigator/Tables/KVDynamicTableDelegatePrefs.h"
#include "navigator/Tables/KVTableContextMenu.h"
#include "navigator/Tables/KVTableTypes.h"

class KVDisplayPane;
class KVDynamicTable;
class KVDynamicTableExporter;
class KVDynamicTableRows;
class KVNotification;
class KVScript;
class KVScriptPaneInterface;

// The scene, script-note, cast-list, characters and tags tables each derive one. The base fixes
// the protocol between table and delegate (columns, rows, sorting, clicks, edits, menus, settings)
// and gives the defaults every table shares: an "Order" column that is the default sort column
// and key, a "Color" column drawn as a swatch, a default width of 50. Answers of UpdateRows and
// GetRowToSelect: a display row index (0 or more), kRebuildAll (UpdateRows: rebuild every row;
// GetRowToSelect: deselect all) or kNothing.
class KVDynamicTableDelegate {
public:
    static constexpr const char* kOrderColumn = "Order";
    static constexpr const char* kColorColumn = "Color";
    // The column name of a column the table never adds.
    static constexpr const char* kDoNotAddColumn = "DO NOT ADD THIS COLUMN";
    static constexpr const char* kScenePropertiesChanged = KVNotificationNames::kScenePropertiesChanged;
    static constexpr int kRebuildAll = -1;
    static constexpr int kNothing = -2;

    // Takes the settings store (may be null).
    explicit KVDynamicTableDelegate(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs = nullptr);
    KVDynamicTableDelegate(const KVDynamicTableDelegate&) = delete;
    KVDynamicTableDelegate& operator=(const KVDynamicTableDelegate&) = delete;
    virtual ~KVDynamicTableDelegate();

    // ---- columns ----
    virtual std::string GetDefaultSortColumn() const { return kOrderColumn; }
    virtual std::string GetKeyColumn() const { return kOrderColumn; }
    virtual int GetDefaultColumnWidth(const std::string& name) const;
    virtual int GetColumnAlignment(const std::string& name) const;
    virtual int IsColorColumn(const std::string& name) const;
    virtual int GetColumnKind(const std::string& name) const;
    virtual KVTableColumn MakeColumn(const std::string& name) const;
    virtual void WillRemoveColumn(const std::string& name);
    // The stored columns; empty when nothing is stored (the table then shows the defaults).
    virtual std::vector<KVTableColumn> LoadColumns(KVScript* script) = 0;
    virtual int GetColumnWidth(const std::string& name) const { return GetDefaultColumnWidth(name); }
    virtual bool DependsOnDocument() const;
    virtual void SaveColumns(KVScript* script, const std::vector<KVTableColumn>& columns) = 0;
    virtual void SaveSort(KVScript* script, const std::string& column, bool ascending);
    virtual std::string GetSortColumn(const KVScript* script) const;
    // With a script and a store that keeps settings in it: the script posts "Doc Modified".
    virtual void NoteSettingsChanged(KVScript* script);
    virtual std::vector<std::string> GetValueList(KVScript* script, const std::string& column);
    virtual std::vector<KVTableColumn> GetAllColumns() const = 0;
    virtual std::vector<KVTableColumn> GetMenuColumns() const = 0;
    virtual std::vector<std::string> GetSubmenuItems(int kind, KVDynamicTable& table);
    // The description rows of a submenu of a table menu: the base makes a column row of each
    // submenu item ("-" a separator).
    virtual std::vector<KVTableMenuEntry> GetSubmenuEntries(int id, KVDynamicTable& table);
    // The column a chosen header-menu item of kind "command" adds; setting moveFlag asks the
    // table to click the new column's cell of the selected row. The base adds nothing.
    virtual KVTableColumn MakeMenuColumn(const KVContextMenuItem& item, KVDynamicTable& table,
                                         const std::string& column, bool& moveFlag);
    virtual std::vector<KVTableColumn> GetDefaultColumns(KVScript* script) = 0;
    // The header menu of a table whose delegate builds its own; false leaves the table's.
    virtual bool BuildHeaderMenu(KVDynamicTable& table, const std::string& column,
                                 KVContextMenuItem::ItemList& items);

    // ---- rows ----
    // True when rowA sorts after rowB under the column. The table ends every order with the
    // rows' build order, so ties keep both rows.
    virtual bool IsRowGreater(const KVTableTypes::Row& rowA, const KVTableTypes::Row& rowB,
                              const std::string& sortColumn) const = 0;
    // Called once before the rows are built.
    virtual void PrepareRows(KVScript* script);
    virtual int GetRowCount(KVScript* script, bool forExport) = 0;
    // An empty row is left out.
    virtual KVTableTypes::Row MakeRow(int index, KVScript* script, KVDynamicTable& table, bool forExport) = 0;
    // Called by a rebuild after PrepareRows with the rows of the last one: a delegate that can
    // bring them up to date (the same rows a full build gives, in order) does so and answers
    // true; false asks for every row to be built. The base answers false.
    virtual bool RefreshRows(KVScript* script, KVDynamicTableRows& rows, KVDynamicTable& table);
    // Replaces the rows a notification says changed. The base answers "scene properties changed"
    // (data: the scene heading's offset in decimal) by remaking the row of that scene.
    virtual int UpdateRows(const std::string& name, KVDynamicTableRows& rows, const std::string& data,
                           KVScript* script, KVDynamicTable& table);
    virtual void ApplyCellEdit(KVScript* script, const KVTableTypes::Cell& cell);
    // An edit of a cell of the row (its cells as shown); the base hands the cell to ApplyCellEdit.
    // A delegate whose edits belong to the row's key overrides it.
    virtual void ApplyRowCellEdit(KVScript* script, const KVTableTypes::Row& row,
                                  const KVTableTypes::Cell& cell);
    // Called at the end of every Rebuild that had a script.
    virtual void RowsRebuilt(KVScript* script, KVDynamicTable& table);
    virtual void RowDoubleClicked(const KVTableTypes::Row& cells, const KVTableColumn& column);
    virtual void RowSelected(const KVTableTypes::Row& cells, const KVTableColumn& column);
    // The pane may be null.
    virtual int GetRowToSelect(const KVDynamicTableRows& rows, const KVNotification& notification,
                               KVScriptPaneInterface* pane, KVDynamicTable& table);

    // ---- helpers ----
    static std::string GetCellText(const KVTableTypes::Row& cells, const std::string& columnName) {
        return KVTableTypes::GetCellText(cells, columnName);
    }
    bool IsSortAscending(const KVScript* script) const;
    // The stored columns of a delegate on the user's preferences; empty without such a store.
    std::vector<KVTableColumn> LoadColumnPrefs() const;
    void SaveColumnPrefs(const std::vector<KVTableColumn>& columns);
    std::weak_ptr<KVDynamicTableExporter> GetExporter() const { return mExporter; }
    KVDynamicTableDelegatePrefs* GetPrefs() const { return mPrefs.get(); }

protected:
    void SetExporter(std::weak_ptr<KVDynamicTableExporter> exporter) { mExporter = std::move(exporter); }
    void SetPrefs(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs);

private:
    std::unique_ptr<KVDynamicTableDelegatePrefs> mPrefs;
    std::weak_ptr<KVDynamicTableExporter> mExporter;
};
