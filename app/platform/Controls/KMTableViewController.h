#pragma once
// KMTableViewController: the base of the small controllers that show a list in a dialog's table.

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QTableView>

// Holds the dialog's table (not owned: the dialog's widget tree owns it) and follows its
// selection. Subclasses give the table its model and react to selection changes. When the
// controller goes, the table is left without the controller's model and no longer reports to
// it. Main thread only.
class KMTableViewController : public QObject {
    Q_OBJECT

public:
    explicit KMTableViewController(QObject* parent = nullptr);
    ~KMTableViewController() override;

    QTableView* GetTableView() const { return mTableView; }
    // Takes the table; its selection changes are followed from now on.
    virtual void SetTableView(QTableView* tableView);
    // The current row of the table; -1 without a table or a current row.
    int SelectedRow() const;
    // Called on every selection change of the table; nothing here.
    virtual void SelectionChanged() {}

protected:
    // Puts the model (owned by the controller) into the table and follows its selection.
    void InstallModel(QAbstractItemModel* model);

private:
    QPointer<QTableView> mTableView;
    QPointer<QAbstractItemModel> mModel;
};
