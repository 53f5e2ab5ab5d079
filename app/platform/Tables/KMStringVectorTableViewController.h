#pragma once
// KMStringVectorTableViewController: the rows of a one-column table that lists plain strings.

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <string>
#include <vector>

// A dialog that shows a plain list of names keeps one of these as the model of its table: one
// row per string (UTF-8), in order, the same string in every column. The table cannot edit the
// strings; SetData and ClearData replace them and reload the table, which drops its selection.
// Main thread only.
class KMStringVectorTableViewController : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit KMStringVectorTableViewController(QObject* parent = nullptr);
    ~KMStringVectorTableViewController() override;

    // The table that shows the strings, made to show them in whole rows, one row selected at a
    // time (not owned; may be null).
    void SetTableView(QTableView* tableView);
    QTableView* GetTableView() const { return mTableView.data(); }

    // Copies the strings (the controller's own list stays as it is) and reloads the table.
    void SetData(const std::vector<std::string>& data);
    // Empties the list and reloads the table.
    void ClearData();
    const std::vector<std::string>& GetData() const { return mData; }

    // The row of the first string equal to the text byte for byte in UTF-8 (so case counts);
    // -1 when none is.
    int FindRowWithString(const QString& text) const;
    // The table's selected row; -1 without a table or a selection.
    int SelectedRow() const;
    // The string of the selected row; empty when no row is selected.
    std::string SelectedItem() const;
    // The string of the row; empty for a row outside the list.
    std::string StringAtRow(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's string for the display role, whatever the column; nothing for a row outside the
    // list (a stale index must not take the table down).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> mData;
    QPointer<QTableView> mTableView;
};
