#pragma once
// KMMultiColumnStringTableViewController: a table of rows of named strings.

#include <map>
#include <string>
#include <vector>

#include "app/platform/Controls/KMTableViewController.h"

// Each row maps column identifiers to strings; the table's columns are named by the identifiers
// given with SetColumns (in order). A row without a string for a column shows an empty cell.
class KMMultiColumnStringTableViewController : public KMTableViewController {
    Q_OBJECT

public:
    using Row = std::map<std::string, std::string>;

    explicit KMMultiColumnStringTableViewController(QObject* parent = nullptr);
    ~KMMultiColumnStringTableViewController() override;

    void SetColumns(std::vector<std::string> columnIDs);
    const std::vector<std::string>& GetColumns() const { return mColumns; }
    // Copies the rows and reloads the table.
    void SetData(std::vector<Row> rows);
    std::vector<Row> GetData() const { return mRows; }
    int NumberOfRows() const { return static_cast<int>(mRows.size()); }
    // The row's string for the column; empty when the row has none. Throws std::out_of_range for
    // a row outside the data.
    std::string ValueAt(int row, const std::string& columnID) const;

private:
    class Model;
    std::vector<std::string> mColumns;
    std::vector<Row> mRows;
    Model* mModel;  // a child of the controller
};
