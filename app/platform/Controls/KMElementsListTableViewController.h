#pragma once
// KMElementsListTableViewController: the element list of the report dialogs.

#include <memory>
#include <string>

#include "app/platform/Controls/KMTableViewController.h"
#include "script/Elements/KVElementList.h"

class QAbstractTableModel;

// Keeps a copy of the element list (the elements and their cached indices); the table has a row
// per element and shows nothing in its cells: the dialogs read the names through NameAtRow.
class KMElementsListTableViewController : public KMTableViewController {
    Q_OBJECT

public:
    explicit KMElementsListTableViewController(QObject* parent = nullptr);
    ~KMElementsListTableViewController() override;

    // Copies the list and reloads the table.
    void SetData(const KVElementList& elements);
    int NumberOfRows() const;
    // The element's name; throws std::out_of_range for a row outside the list.
    std::string NameAtRow(int row) const;

private:
    class Model;
    KVElementList mElements;
    Model* mModel;  // a child of the controller
};
