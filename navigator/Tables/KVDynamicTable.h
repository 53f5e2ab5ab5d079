#pragma once
// KVDynamicTable: the platform-neutral model of one sortable, configurable navigator table.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Notify/KVSubject.h"
#include "Common/UI/KVContextMenuItem.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "navigator/Tables/KVTableTypes.h"

class KVDynamicTableDelegate;
class KVScript;
class KVScriptPaneInterface;

// Every navigator table (scenes "Sc", script notes "SN", cast list and characters "Char", tags
// "Tags") is one of these: it builds its rows from the active script through its delegate, keeps
// them in sort order (descending by index mapping), answers the view's cell queries, turns clicks,
// edits and header-menu choices into delegate calls, saves column and sort settings through the
// delegate and exports itself. The view's own state (shown columns, sort descriptor, selection,
// enabled) is kept here too, so that the model works without a view; a view subclass overrides
// the view operations to show that state and calls the base. Main thread only.
class KVDynamicTable : public KVSubject, public KVObserver {
public:
    static constexpr const char* kTableSortChanged = KVNotificationNames::kTableSortChanged;
    static constexpr const char* kTableColumnAdded = KVNotificationNames::kTableColumnAdded;
    static constexpr const char* kActiveDocumentChanged = KVNotificationNames::kActiveDocumentChanged;
    static constexpr const char* kUniqueIdColumn = "UniqueId";
    static constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;
    // The kind text of a separator item, spelled as stored.
    static constexpr const char* kSeparatorKind = KVContextMenuItem::kSeparatorKind;
    static constexpr const char* kNoExportHandler = "No export handler.";

    using Rows = KVDynamicTableRows;

    // What a rebuild changed, as a view of the rows shows it, in display indices: first
    // `removed` rows of the last rebuild at `at` went and `inserted` new rows came there, then
    // the rows of each reloaded range (the last included, in the new rows) show otherwise; every
    // other row shows as it did. `whole`: every row may show otherwise and the count may differ.
    struct RowChanges {
        bool whole = false;
        int at = 0;
        int removed = 0;
        int inserted = 0;
        std::vector<std::pair<int, int>> reloaded;
        bool IsEmpty() const { return !whole && removed == 0 && inserted == 0 && reloaded.empty(); }
    };
    // The changes from the rows before to the rows after, compared cell by cell: the first and
    // the last rows that show the same stand, rows come or go after the first that differs.
    static RowChanges CompareRows(const Rows& before, const Rows& after);

    // Takes the delegate (not null); registers for "Active Document Changed".
    KVDynamicTable(std::string name, std::shared_ptr<KVDynamicTableDelegate> delegate);
    KVDynamicTable(const KVDynamicTable&) = delete;
    KVDynamicTable& operator=(const KVDynamicTable&) = delete;
    ~KVDynamicTable() override;

    void Notify(const KVNotification& notification) override;

    // ---- model ----
    const std::string& GetName() const { return mName; }
    KVScript* GetScript() const { return mScript; }
    // Replaces the script by the active script pane's (null without one).
    void UpdateScript();
    const std::shared_ptr<KVDynamicTableDelegate>& GetDelegate() const { return mDelegate; }
    const Rows& GetRows() const { return mRows; }
    Rows& GetRowsForUpdate() { return mRows; }
    int GetRowCount() const { return static_cast<int>(mRows.Size()); }
    // Stores the text lower-cased.
    void SetFilter(const std::string& text);
    const std::string& GetFilter() const { return mFilter; }
    bool IsBusy() const { return mBusy; }

    virtual std::vector<KVTableColumn> GetAllColumns() const;
    virtual std::vector<KVTableColumn> GetMenuColumns() const;
    bool IsColumnShown(const std::string& name) const;

    virtual void DoubleClickCell(int row, int column);
    // A copy of the row's cell of the column; an empty cell outside the rows or without a script.
    virtual KVTableTypes::Cell GetCell(int row, const std::string& columnName);
    // Hands the cell with the new text to the delegate's ApplyCellEdit.
    virtual void SetCellText(int row, const std::string& columnName, const std::string& text);
    virtual std::vector<std::string> GetValueList(const std::string& columnName);
    // A cell edited by the user in the view (reports "ChangeAttribute" first).
    virtual void EditCell(int row, const std::string& columnName, const std::string& text);
    // The display index of the first row (in display order) whose "UniqueId" reads as the id.
    virtual int FindRowByUniqueId(int id) const;
    // The rows from the active script through the delegate: the rows kept from the last rebuild
    // when the delegate can bring them up to date (RefreshRows), else every row built afresh;
    // then the view is told the count.
    virtual void Rebuild();
    virtual void UpdateRows(const std::string& name, const std::string& data);
    // The pane may be null.
    virtual void SelectRowForNotification(const KVNotification& notification, KVScriptPaneInterface* pane);
    // Orders the rows again under the current sort column and direction, saves the sort and,
    // unless busy, posts "Table Sort Changed".
    virtual void Resort();
    virtual void ClickCell(int row, int column);
    // The cells of the row at the display index; empty outside the rows.
    KVTableTypes::Row GetRow(int row) const;
    // The index-th shown column's name and alignment with kind 0 and width 0; empty past the end.
    KVTableColumn GetColumn(int index) const;
    // The shown column's cells of the row, in display order.
    virtual KVTableTypes::Row GetRowCells(int row);

    // ---- settings ----
    void LoadColumns();
    void ApplySavedSort();
    void SaveState();
    void SaveColumns();
    void SaveSort(const std::string& column);
    void RenameColumnAndSave(const std::string& oldName, const std::string& newName);
    void HideColumn(const std::string& name);
    void ColumnMoved();
    void ColumnResized();

    // ---- header menu ----
    KVContextMenuItem::ItemList BuildHeaderMenu(const std::string& column);
    void ShowHeaderMenu(KVGenericPoint<int> point, const std::string& column);
    void HeaderMenuItemChosen(const KVContextMenuItem& item, const std::string& column);

    // ---- export ----
    // (success, message) from the delegate's export handler.
    std::pair<bool, std::string> Export();
    // A fresh set of rows from the delegate, in the table's order.
    Rows BuildRows(bool forExport);

    // ---- view operations ----
    // Shown columns in display order, with their current widths.
    virtual std::vector<KVTableColumn> GetColumns() const { return mColumns; }
    virtual int GetColumnCount() const { return static_cast<int>(mColumns.size()); }
    virtual void ReloadRow(int row);
    // Redraws every row.
    virtual void ReloadAllRows();
    virtual int GetPresetColumnWidth(const std::string& name) const;
    virtual int GetViewWidth() const { return 0; }
    virtual int GetViewHeight() const { return 0; }
    // The key of the view's sort descriptor, else the delegate's default sort column.
    virtual std::string GetSortColumn() const;
    virtual bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    // The view's sort descriptor; the rows follow at the next Resort.
    virtual void SetSort(const std::string& column, bool ascending);
    virtual bool IsSortAscending() const { return mSortColumn.empty() || mSortAscending; }
    virtual int GetSelectedRow() const { return mSelectedRow; }
    // A column named "DO NOT ADD THIS COLUMN", or one shown already, is not added.
    virtual void AddColumn(const KVTableColumn& column);
    virtual void RemoveColumn(const std::string& name);
    virtual void RenameColumn(const std::string& oldName, const std::string& newName);
    virtual void SetEnabled(bool enabled) { mEnabled = enabled; }
    virtual bool IsEnabled() const { return mEnabled; }
    virtual void RemoveAllColumns() { mColumns.clear(); }
    virtual void SelectRow(int row) { mSelectedRow = row; }
    virtual void ScrollRowToVisible(int) {}
    virtual void ScrollToLastColumn() {}
    virtual void DeselectAll() { mSelectedRow = -1; }
    virtual void SetColumnWidth(const std::string& name, int width);
    virtual int GetColumnWidth(const std::string& name) const;
    virtual int GetColumnIndex(const std::string& name) const;
    // Tells the view the number of rows and reloads it.
    virtual void SetRowCount(int count);
    // Shows what a rebuild changed; the base tells the view the row count (SetRowCount). A view
    // that can show rows coming, going and changing one by one overrides it.
    virtual void ShowRowChanges(const RowChanges& changes);
    virtual std::pair<int, int> GetVisibleRows() const { return {0, GetRowCount() - 1}; }
    // Shows the menu and answers the chosen item (the empty item when dismissed). The base shows
    // nothing.
    virtual KVContextMenuItem ShowContextMenu(const KVContextMenuItem::ItemList& items,
                                              KVGenericPoint<int> point);

protected:
    // The rows' order follows the view's sort column and direction.
    void SyncRowOrder();

private:
    void MoveToSortedPosition();
    // The rows' own record of their replaced rows, in display indices.
    RowChanges TakeRowChanges();

    bool mBusy = false;
    std::string mName;
    KVScript* mScript = nullptr;
    std::shared_ptr<KVDynamicTableDelegate> mDelegate;
    Rows mRows;
    std::string mFilter;

    std::vector<KVTableColumn> mColumns;
    std::string mSortColumn;
    bool mSortAscending = true;
    int mSelectedRow = -1;
    bool mEnabled = true;
    bool mVisible = true;
};
