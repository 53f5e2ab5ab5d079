#pragma once
// KMDynamicTable: a navigator table shown in a Qt table view.

#include <memory>
#include <string>
#include <vector>

#include "navigator/Tables/KVDynamicTable.h"

class KMDynamicTableModel;
class KMDynamicTableView;
class QImage;

// Shows the rows of its KVDynamicTable in a KMDynamicTableView through a KMDynamicTableModel that
// reads the table's own rows (no copy). The view's columns are the table's shown columns: a
// header click sorts, the header's context menu shows and hides columns, moved and resized
// columns are saved as the delegate's preferences say, a value-list cell edits through a combo
// box. The view belongs to the panel that made it and must outlive the table. Main thread only.
class KMDynamicTable : public KVDynamicTable {
public:
    // Takes the view (not owned) and the delegate; loads the columns.
    KMDynamicTable(std::string name, KMDynamicTableView& view,
                   std::shared_ptr<KVDynamicTableDelegate> delegate);
    ~KMDynamicTable() override;

    KMDynamicTableView& GetView() const { return mView; }
    KMDynamicTableModel& GetModel() const { return *mModel; }
    // The image of the list shared by every table: 0 none, 1-7 the colour dots, 8 a check mark,
    // 9 and 10 the speaking and non-speaking character icons; image 0 outside the list.
    static const QImage& GetListImage(int index);

    // Clicks a cell: selects the row (row 0 for a negative one; nothing past the rows), then
    // starts editing a value-list cell after the current event and tells the delegate.
    void ClickCell(int row, int column) override;
    void Resort() override;

    std::vector<KVTableColumn> GetColumns() const override;
    int GetColumnCount() const override;
    void ReloadRow(int row) override;
    void ReloadAllRows() override;
    int GetViewWidth() const override;
    int GetViewHeight() const override;
    bool IsVisible() const override;
    void SetSort(const std::string& column, bool ascending) override;
    int GetSelectedRow() const override;
    void AddColumn(const KVTableColumn& column) override;
    // The default sort column stays; the sort moves to it before its own column goes.
    void RemoveColumn(const std::string& name) override;
    void RenameColumn(const std::string& oldName, const std::string& newName) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void RemoveAllColumns() override;
    void SelectRow(int row) override;
    void ScrollRowToVisible(int row) override;
    void ScrollToLastColumn() override;
    void DeselectAll() override;
    void SetColumnWidth(const std::string& name, int width) override;
    int GetColumnWidth(const std::string& name) const override;
    int GetColumnIndex(const std::string& name) const override;
    void SetRowCount(int count) override;
    // Rows that came or went are inserted and removed, changed rows repainted alone; the model is
    // reset only when every row may have changed and their count with them.
    void ShowRowChanges(const RowChanges& changes) override;
    std::pair<int, int> GetVisibleRows() const override;
    KVContextMenuItem ShowContextMenu(const KVContextMenuItem::ItemList& items,
                                      KVGenericPoint<int> point) override;

    // ---- the view's reports ----
    void HeaderClicked(int logicalColumn);
    void SelectionChanged();
    void SectionResized(int logicalColumn, int width);
    void SectionMoved();
    // A value committed in an edited cell (logical column); `returnPressed` moves the edit down.
    void CellEdited(int row, int logicalColumn, const std::string& text, bool returnPressed);
    // The logical column (the model's) of a display column and back; -1 when none.
    int LogicalColumn(int displayColumn) const;
    int DisplayColumn(int logicalColumn) const;
    // The shown column of the model's column index; empty past the end.
    KVTableColumn ColumnAt(int logicalColumn) const;

private:
    void StartEditing(int row, int displayColumn);
    void ShowSortIndicator();

    KMDynamicTableView& mView;
    std::unique_ptr<KMDynamicTableModel> mModel;
    // Set while the table sizes or moves sections itself, so the view's reports are not echoed.
    bool mArranging = false;
    // A row selected by the table itself (following the script), not by the writer: the view's
    // selection change it causes is no choice to pass on.
    bool mSelectingRow = false;
};
