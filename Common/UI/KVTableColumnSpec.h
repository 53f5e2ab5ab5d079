#pragma once
// KVTableColumnSpec: one shown column of a navigator table, as the document keeps it.

#include <string>
#include <utility>

// A plain record: the column's name, its width and its user type (the key text that tells which
// kind of column it is, such as "CharacterColumnType"; empty for the fixed columns).
struct KVTableColumnSpec {
    KVTableColumnSpec() = default;
    KVTableColumnSpec(std::string columnName, int columnWidth, std::string columnUserType)
        : name(std::move(columnName)), width(columnWidth), userType(std::move(columnUserType)) {}

    bool operator==(const KVTableColumnSpec& other) const = default;

    std::string name;
    int width = 0;
    std::string userType;
};
