#pragma once
// KMDynamicTableView: the table view of every navigator table.

#include <QStyledItemDelegate>
#include <QTableView>

class KMDynamicTable;

// A table view with alternating rows and movable, resizable columns. It reports header clicks,
// header context-menu requests, moved and resized columns, selection changes, clicks and double
// clicks to its table; a value-list cell edits in an editable combo box of the column's values.
// Main thread only.
class KMDynamicTableView : public QTableView {
    Q_OBJECT

public:
    explicit KMDynamicTableView(QWidget* parent = nullptr);

    // Set by the table's constructor, cleared by its destructor.
    void SetTable(KMDynamicTable* table);
    KMDynamicTable* GetTable() const { return mTable; }
    // Starts editing the cell of the model's column, with its text selected.
    void EditCell(int row, int logicalColumn);

private:
    void ConnectHeader();

    KMDynamicTable* mTable = nullptr;
};

// Edits a value-list cell in an editable combo box that completes from the column's values and
// commits its text; Return also moves the edit to the next row.
class KMDynamicTableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit KMDynamicTableCellDelegate(KMDynamicTableView& view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    KMDynamicTableView& mView;
    mutable bool mReturnPressed = false;
};
