/*
 * Saves and restores the sorting and columns of a navigator table. The base class holds the shared
 * reading and writing, and asks its subclass for the element's name and for what to do when the
 * element or its columns are missing. Read takes the sorting attributes itself and then calls
 * ReadColumns, which needs the cursor on the element.
 */
#include "xml/Characters/KVXMLNavigatorPreferencesNode.h"

#include <set>
#include <string>
#include <utility>

#include "script/Script/KVNavigatorTableDefaults.h"
#include "script/Script/KVNavigatorTablePrefs.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kSortColumn = "SortColumn";
constexpr const char* kIsSortAscending = "IsSortAscending";
constexpr const char* kColumn = "Column";
constexpr const char* kWidth = "Width";
constexpr const char* kUserType = "UserType";

}  // namespace

void KVXMLNavigatorPreferencesNode::Write() {
    KVXMLNewNode node(mDocument, GetElementName());
    node.SetAttribute(kSortColumn, mPrefs.GetSortColumn());
    node.SetAttribute(kIsSortAscending, KVXMLUtils::FromBool(mPrefs.IsSortAscending()));
    for (const KVTableColumnSpec& column : mPrefs.GetColumns()) {
        KVXMLNewNode columnNode(mDocument, kColumn);
        columnNode.SetIntAttribute(kWidth, column.width);
        // A missing attribute reads as an empty text, so leaving out an empty user type loses
        // nothing.
        if (!column.userType.empty()) columnNode.SetAttribute(kUserType, column.userType);
        columnNode.AddText(column.name);
    }
}

void KVXMLNavigatorPreferencesNode::Read() {
    KVXMLReadNode node(mDocument, GetElementName());
    if (!node.Exists()) {
        ReadMissing();
        return;
    }
    // Tested with HasAttribute because a missing and an empty attribute both read as empty: a
    // missing one keeps the current sort column, an empty one is set.
    if (mDocument.HasAttribute(kSortColumn)) mPrefs.SetSortColumn(mDocument.GetAttribute(kSortColumn));
    const std::string ascending = mDocument.GetAttribute(kIsSortAscending);
    if (KVXMLUtils::IsYesNo(ascending)) mPrefs.SetSortAscending(KVXMLUtils::ToBool(ascending, true));
    ReadColumns();
}

void KVXMLNavigatorPreferencesNode::ReadColumns() {
    KVNavigatorTablePrefs::Columns columns;
    if (!mDocument.MoveToChild(kColumn)) {
        // The list is still empty here, so setting it clears the table's columns.
        if (!KeepsColumnsWithoutEntries()) mPrefs.SetColumns(columns);
        return;
    }
    // The name and user type of every column read so far.
    std::set<std::pair<std::string, std::string>> read;
    do {
        const std::string name = mDocument.GetText();
        const std::string userType = mDocument.GetAttribute(kUserType);
        // The first of two equal columns wins: "Name" with width 120, then "Name" with 80 and the
        // same user type, keeps 120. With different user types both stay.
        if (name.empty() || !read.emplace(name, userType).second) continue;
        columns.emplace_back(name, mDocument.GetIntAttribute(kWidth), userType);
    } while (mDocument.MoveToNextSiblingNamed(kColumn));
    mDocument.MoveToParent();
    // Set once after the loop, so the columns read replace the table's list as a whole.
    mPrefs.SetColumns(columns);
}

void KVXMLTagsNavigatorPrefsNode::ReadMissing() {
    GetPrefs().SetSortColumn(KVNavigatorTableDefaults::kTagsSortColumn);
    GetPrefs().SetSortAscending(KVNavigatorTableDefaults::kTagsSortAscending);
    GetPrefs().SetColumns(KVNavigatorTableDefaults::TagsColumns());
}
