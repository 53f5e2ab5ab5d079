/*
 * Serves a vector of strings to a table as a read-only Qt model. Changes to the list are wrapped
 * in a model reset, so the view never reads rows that have gone. Selection is read back from the
 * attached table and turned into a string by row number, with -1 standing for no row throughout.
 */
#include "app/platform/Tables/KMStringVectorTableViewController.h"

#include <QItemSelectionModel>

#include <algorithm>

KMStringVectorTableViewController::KMStringVectorTableViewController(QObject* parent)
    : QAbstractTableModel(parent) {}

KMStringVectorTableViewController::~KMStringVectorTableViewController() = default;

void KMStringVectorTableViewController::SetTableView(QTableView* tableView) {
    // The old table is let go only while it still shows this model; one that was given another
    // model since keeps it.
    if (mTableView && mTableView->model() == this) mTableView->setModel(nullptr);
    mTableView = tableView;
    if (!tableView) return;
    tableView->setModel(this);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void KMStringVectorTableViewController::SetData(const std::vector<std::string>& data) {
    beginResetModel();
    // Passing GetData() back in skips the copy and only reloads.
    if (&data != &mData) mData = data;
    endResetModel();
}

void KMStringVectorTableViewController::ClearData() {
    beginResetModel();
    mData.clear();
    endResetModel();
}

int KMStringVectorTableViewController::FindRowWithString(const QString& text) const {
    const std::string wanted = text.toStdString();
    const auto found = std::find(mData.begin(), mData.end(), wanted);
    // The first match wins: in the list a, b, b the text b gives row 1.
    return found == mData.end() ? -1 : static_cast<int>(found - mData.begin());
}

int KMStringVectorTableViewController::SelectedRow() const {
    if (!mTableView || mTableView->model() != this) return -1;
    const QItemSelectionModel* selection = mTableView->selectionModel();
    if (!selection) return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::string KMStringVectorTableViewController::SelectedItem() const {
    return StringAtRow(SelectedRow());
}

std::string KMStringVectorTableViewController::StringAtRow(int row) const {
    // SelectedRow's -1 ends here too, which makes SelectedItem empty without a selection.
    if (row < 0 || row >= rowCount()) return {};
    return mData[static_cast<std::size_t>(row)];
}

int KMStringVectorTableViewController::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(mData.size());
}

int KMStringVectorTableViewController::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant KMStringVectorTableViewController::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= rowCount()) return {};
    return QString::fromStdString(mData[static_cast<std::size_t>(index.row())]);
}
