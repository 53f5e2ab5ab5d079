#pragma once
// KMDynamicTableModel: the Qt item model over a navigator table's rows.

#include <QAbstractTableModel>

class KMDynamicTable;

// Answers the view from the table itself: a row is the table's display row, a column the table's
// shown column in the order it was added (the header keeps the order the writer sees). Its row
// count is the one the table last told the view, as the view must not see rows appear between a
// rebuild's steps. Main thread only.
class KMDynamicTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit KMDynamicTableModel(KMDynamicTable& table);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ---- the table's changes ----
    void SetRowCount(int count);
    void ReloadRow(int row);
    // The rows first..last (the last included) show otherwise: only those of them in view are
    // repainted.
    void ReloadRows(int first, int last);
    // Rows of the table that went, or came, at the row (their cells are the table's already).
    void RemoveRows(int row, int count);
    void InsertRows(int row, int count);
    void ReloadAll();
    void BeginInsertColumn(int column) { beginInsertColumns(QModelIndex(), column, column); }
    void EndInsertColumn() { endInsertColumns(); }
    void BeginRemoveColumn(int column) { beginRemoveColumns(QModelIndex(), column, column); }
    void EndRemoveColumn() { endRemoveColumns(); }
    void BeginColumnChange();
    void EndColumnChange();
    void HeaderChanged();

private:
    KMDynamicTable& mTable;
    int mRowCount = 0;
};
