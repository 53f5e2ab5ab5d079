#pragma once
// KVXMLTableColumnSettingsNode: how a navigator table of the script is sorted and which columns
// it shows, as "TableColumnSettings".

#include <string>

class KVScript;
class KVXML;

// One element per table: "TableIdentifier", "IsSortAscending", "SortColumn" and a "Column" per
// column ("Width", "UserType" when not empty, the name as text). Reading either replaces a
// table's columns and sorting or only adds the columns the table lacks. Made on the stack for one
// read or write; the cursor ends where it was.
class KVXMLTableColumnSettingsNode {
public:
    // Neither is owned.
    KVXMLTableColumnSettingsNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLTableColumnSettingsNode(const KVXMLTableColumnSettingsNode&) = delete;
    KVXMLTableColumnSettingsNode& operator=(const KVXMLTableColumnSettingsNode&) = delete;
    virtual ~KVXMLTableColumnSettingsNode() = default;

    // Every "TableColumnSettings" child of the cursor, with ReadTable.
    virtual void ReadAll();
    // The element at the cursor: its table, its sorting as far as the values are usable, then
    // its columns. An element without "TableIdentifier" is passed over.
    virtual void ReadTable();
    // The "Column" children replace the table's columns; without any the columns stay.
    virtual void ReadColumns();
    // Writes the table's settings as a child of the cursor.
    virtual void Write(const std::string& tableIdentifier);
    // Every "TableColumnSettings" child of the cursor, with MergeTable.
    virtual void MergeAll();
    // Takes the table and merges its columns; the sorting is not read.
    virtual void MergeTable();
    // Appends the "Column" children the table does not have yet.
    virtual void MergeColumns();

private:
    // The "Column" children read after nothing, or after the table's columns when merging; a
    // column already read (same user type, same name in any letter case) is passed over. Without
    // "Column" children the table stays as it is.
    void ReadColumnsOnto(bool merge);
    template <typename Step>
    void ForEachTable(Step step);

    KVXML& mDocument;
    KVScript& mScript;
    std::string mTableIdentifier;
};
