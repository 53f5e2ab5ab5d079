/*
 * Joins a dialog's table to the model a subclass supplies, whichever of the two arrives first.
 * Both are held by guarded pointers that become null when their object is destroyed.
 */
#include "app/platform/Controls/KMTableViewController.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

KMTableViewController::KMTableViewController(QObject* parent) : QObject(parent) {}

KMTableViewController::~KMTableViewController() {
    if (!mTableView) return;
    if (QItemSelectionModel* selection = mTableView->selectionModel()) selection->disconnect(this);
    if (mModel && mTableView->model() == mModel) mTableView->setModel(nullptr);
}

void KMTableViewController::SetTableView(QTableView* tableView) {
    mTableView = tableView;
    if (mModel) InstallModel(mModel);
}

void KMTableViewController::InstallModel(QAbstractItemModel* model) {
    mModel = model;
    // Without a table the model is only remembered; SetTableView calls this again.
    if (!mTableView || !mModel) return;
    // A newly set model brings a new selection model, so the connections must come after this. One
    // click can raise both signals and call SelectionChanged twice.
    mTableView->setModel(mModel);
    connect(mTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(mTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SelectionChanged(); });
}

int KMTableViewController::SelectedRow() const {
    if (!mTableView || !mTableView->selectionModel()) return -1;
    const QModelIndex current = mTableView->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}
