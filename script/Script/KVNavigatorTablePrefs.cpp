/*
 * Keeps a table's columns; a rename erases the old column and appends a new one, so A, B, C with A
 * renamed D becomes B, C, D.
 */
#include "script/Script/KVNavigatorTablePrefs.h"

#include <algorithm>

void KVNavigatorTablePrefs::SetColumns(const Columns& columns) {
    if (&columns == &mColumns) return;
    mColumns = columns;
}

void KVNavigatorTablePrefs::RenameColumnToEnd(const std::string& oldName, const std::string& newName,
                                              const std::string& userType) {
    const auto found = std::find_if(mColumns.begin(), mColumns.end(), [&](const KVTableColumnSpec& column) {
        return column.name == oldName && column.userType == userType;
    });
    if (found == mColumns.end()) return;
    // Read before the erase invalidates the iterator.
    const int width = found->width;
    mColumns.erase(found);
    mColumns.emplace_back(newName, width, userType);
}
