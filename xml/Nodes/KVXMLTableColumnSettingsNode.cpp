#include "xml/Nodes/KVXMLTableColumnSettingsNode.h"

#include <set>
#include <utility>

#include "Common/Strings/KVString.h"
#include "script/Script/KVScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "TableColumnSettings";
constexpr const char* kTableIdentifier = "TableIdentifier";
constexpr const char* kIsSortAscending = "IsSortAscending";
constexpr const char* kSortColumn = "SortColumn";
constexpr const char* kColumn = "Column";
constexpr const char* kWidth = "Width";
constexpr const char* kUserType = "UserType";

// Orders columns so that two are equivalent when they have the same user type (byte for byte)
// and the same name in any letter case (KVString::EqualsNoCase: the same length, equal when
// case-folded).
struct SameColumnLess {
    bool operator()(const KVTableColumnSpec& a, const KVTableColumnSpec& b) const {
        if (a.userType != b.userType) return a.userType < b.userType;
        const KVString aName(a.name);
        const KVString bName(b.name);
        if (aName.GetLength() != bName.GetLength()) return aName.GetLength() < bName.GetLength();
        return aName.CompareNoCase(bName) < 0;
    }
};

}  // namespace

template <typename Step>
void KVXMLTableColumnSettingsNode::ForEachTable(Step step) {
    if (!mDocument.MoveToChild(kElement)) return;
    do {
        step();
    } while (mDocument.MoveToNextSiblingNamed(kElement));
    mDocument.MoveToParent();
}

void KVXMLTableColumnSettingsNode::ReadAll() {
    ForEachTable([this] { ReadTable(); });
}

void KVXMLTableColumnSettingsNode::MergeAll() {
    ForEachTable([this] { MergeTable(); });
}

void KVXMLTableColumnSettingsNode::ReadTable() {
    if (!mDocument.HasAttribute(kTableIdentifier)) return;
    mTableIdentifier = mDocument.GetAttribute(kTableIdentifier);
    const std::string sortColumn = mDocument.GetAttribute(kSortColumn);
    if (!sortColumn.empty()) mScript.SetTableSortColumn(mTableIdentifier, sortColumn);
    const std::string ascending = mDocument.GetAttribute(kIsSortAscending);
    if (KVXMLUtils::IsYesNo(ascending))
        mScript.SetTableSortAscending(mTableIdentifier, KVXMLUtils::ToBool(ascending, true));
    ReadColumns();
}

void KVXMLTableColumnSettingsNode::MergeTable() {
    if (!mDocument.HasAttribute(kTableIdentifier)) return;
    mTableIdentifier = mDocument.GetAttribute(kTableIdentifier);
    MergeColumns();
}

void KVXMLTableColumnSettingsNode::ReadColumns() {
    ReadColumnsOnto(false);
}

void KVXMLTableColumnSettingsNode::MergeColumns() {
    ReadColumnsOnto(true);
}

void KVXMLTableColumnSettingsNode::ReadColumnsOnto(bool merge) {
    KVScript::TableColumns columns;
    if (merge) columns = mScript.GetTableColumns(mTableIdentifier);
    if (!mDocument.MoveToChild(kColumn)) return;
    // The columns read so far, looked up in logarithmic time however many a file holds.
    std::set<KVTableColumnSpec, SameColumnLess> present(columns.begin(), columns.end());
    do {
        KVTableColumnSpec column(mDocument.GetText(), 0, mDocument.GetAttribute(kUserType));
        if (column.name.empty() || present.contains(column)) continue;
        column.width = mDocument.GetIntAttribute(kWidth);
        present.insert(column);
        columns.push_back(std::move(column));
    } while (mDocument.MoveToNextSiblingNamed(kColumn));
    mScript.SetTableColumns(mTableIdentifier, columns);
    mDocument.MoveToParent();
}

void KVXMLTableColumnSettingsNode::Write(const std::string& tableIdentifier) {
    mTableIdentifier = tableIdentifier;
    KVXMLNewNode node(mDocument, kElement);
    node.SetAttribute(kTableIdentifier, tableIdentifier);
    node.SetAttribute(kIsSortAscending, KVXMLUtils::FromBool(mScript.IsTableSortAscending(tableIdentifier)));
    node.SetAttribute(kSortColumn, mScript.GetTableSortColumn(tableIdentifier));
    for (const KVTableColumnSpec& column : mScript.GetTableColumns(tableIdentifier)) {
        KVXMLNewNode columnNode(mDocument, kColumn);
        columnNode.SetIntAttribute(kWidth, column.width);
        if (!column.userType.empty()) columnNode.SetAttribute(kUserType, column.userType);
        columnNode.AddText(column.name);
    }
}
