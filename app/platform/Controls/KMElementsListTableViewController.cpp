/*
 * Feeds a table with the row count of a copied element list. The model stores no rows: it asks the
 * controller, and SetData resets it after the copy so that attached views ask for the count again.
 */
#include "app/platform/Controls/KMElementsListTableViewController.h"

#include <QAbstractTableModel>

#include <stdexcept>

#include "script/Elements/KVElement.h"

class KMElementsListTableViewController::Model : public QAbstractTableModel {
public:
    explicit Model(KMElementsListTableViewController& owner) : QAbstractTableModel(&owner), mOwner(owner) {}

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent is a cell, and cells of a table have no children.
        return parent.isValid() ? 0 : mOwner.NumberOfRows();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void Reload() {
        beginResetModel();
        endResetModel();
    }

private:
    KMElementsListTableViewController& mOwner;
};

KMElementsListTableViewController::KMElementsListTableViewController(QObject* parent)
    : KMTableViewController(parent), mModel(new Model(*this)) {
    InstallModel(mModel);
}

KMElementsListTableViewController::~KMElementsListTableViewController() = default;

void KMElementsListTableViewController::SetData(const KVElementList& elements) {
    mElements = elements;
    mModel->Reload();
}

int KMElementsListTableViewController::NumberOfRows() const {
    return static_cast<int>(mElements.GetElements().size());
}

std::string KMElementsListTableViewController::NameAtRow(int row) const {
    // The cast below would turn -1 into a huge index, so negative rows are refused first; at()
    // throws the same type past the end, as for row 3 of 3 elements.
    if (row < 0) throw std::out_of_range("element row");
    return mElements.GetElements().at(static_cast<std::size_t>(row)).GetName();
}
