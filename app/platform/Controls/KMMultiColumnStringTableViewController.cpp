/*
 * Shows rows of named strings in a Qt table through a private model that reads the controller's
 * columns and rows on demand instead of copying them. Setting columns or data replaces the stored
 * vector and then resets the model, so an attached view asks for everything again. Cell text comes
 * from the controller's own lookup, so a view and a direct caller get the same string.
 */
#include "app/platform/Controls/KMMultiColumnStringTableViewController.h"

#include <QAbstractTableModel>

#include <stdexcept>
#include <utility>

class KMMultiColumnStringTableViewController::Model : public QAbstractTableModel {
public:
    explicit Model(KMMultiColumnStringTableViewController& owner)
        : QAbstractTableModel(&owner), mOwner(owner) {}

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent is a cell, and cells of a flat table have no children.
        return parent.isValid() ? 0 : mOwner.NumberOfRows();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(mOwner.mColumns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A row past the data gives an empty variant here, where ValueAt would throw.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
        const std::string& column = mOwner.mColumns.at(static_cast<std::size_t>(index.column()));
        return QString::fromStdString(mOwner.ValueAt(index.row(), column));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= columnCount({}))
            return {};
        return QString::fromStdString(mOwner.mColumns[static_cast<std::size_t>(section)]);
    }
    void Reload() {
        beginResetModel();
        endResetModel();
    }

private:
    KMMultiColumnStringTableViewController& mOwner;
};

KMMultiColumnStringTableViewController::KMMultiColumnStringTableViewController(QObject* parent)
    : KMTableViewController(parent), mModel(new Model(*this)) {
    // No table is set yet, so this only stores the model; SetTableView installs it later.
    InstallModel(mModel);
}

KMMultiColumnStringTableViewController::~KMMultiColumnStringTableViewController() = default;

void KMMultiColumnStringTableViewController::SetColumns(std::vector<std::string> columnIDs) {
    mColumns = std::move(columnIDs);
    mModel->Reload();
}

void KMMultiColumnStringTableViewController::SetData(std::vector<Row> rows) {
    mRows = std::move(rows);
    mModel->Reload();
}

std::string KMMultiColumnStringTableViewController::ValueAt(int row, const std::string& columnID) const {
    // Rejected before the cast, which would turn -1 into a huge index; at() covers rows past the
    // end.
    if (row < 0) throw std::out_of_range("table row");
    const Row& cells = mRows.at(static_cast<std::size_t>(row));
    const auto found = cells.find(columnID);
    return found == cells.end() ? std::string() : found->second;
}
