#pragma once
// KVNavigatorTablePrefs: how one navigator table of a script is sorted and which columns it shows.

#include <string>
#include <vector>

#include "Common/UI/KVTableColumnSpec.h"

// The preferences the document keeps for one of the script's navigator tables (the characters
// table, the tags table): the column the table is sorted by (empty: the table's default), whether
// the sort is ascending, and the shown columns in order.
class KVNavigatorTablePrefs {
public:
    using Columns = std::vector<KVTableColumnSpec>;

    const std::string& GetSortColumn() const { return mSortColumn; }
    void SetSortColumn(const std::string& column) { mSortColumn = column; }
    bool IsSortAscending() const { return mSortAscending; }
    void SetSortAscending(bool ascending) { mSortAscending = ascending; }
    const Columns& GetColumns() const { return mColumns; }
    // Replaces the columns; the table's own vector given back changes nothing.
    void SetColumns(const Columns& columns);

    // The first column with the name and the user type (both byte for byte) is replaced by one
    // with the new name, the same width and the same user type, at the end of the columns.
    // Nothing when there is no such column.
    void RenameColumnToEnd(const std::string& oldName, const std::string& newName,
                           const std::string& userType);

private:
    std::string mSortColumn;
    bool mSortAscending = true;
    Columns mColumns;
};
