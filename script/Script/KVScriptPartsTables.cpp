// The navigator table settings a script keeps for its document, and the custom cast-list order.

#include "script/Script/KVScript.h"

#include "Common/Strings/KVString.h"
#include "script/Paragraphs/KVCastMemberList.h"

const KVScript::TableColumns& KVScript::GetTableColumns(const std::string& table) const {
    // Static, because the method returns a reference that must outlive the call. Looking up an
    // unknown table adds no entry for it.
    static const TableColumns kNoColumns;
    const auto found = mTableColumns.find(table);
    return found == mTableColumns.end() ? kNoColumns : found->second;
}

void KVScript::SetTableColumns(const std::string& table, const TableColumns& columns) {
    mTableColumns[table] = columns;
}

void KVScript::RenameCharacterColumns(const KVString& oldName, KVString& newName) {
    // Changes the caller's string too, which holds the upper-case name afterwards; the old name is
    // matched as given.
    newName.ToUpper();
    for (const char* userType : {kCharacterColumnType, kCharacterArcColumnType})
        mCharacterTablePrefs.RenameColumnToEnd(oldName.StdString(), newName.StdString(), userType);
}

void KVScript::SaveCustomCastOrder(const KVCastMemberList& members) {
    // Under any other sort option the custom order saved earlier is kept, not cleared.
    if (mCastListSortOption != kCustomOrder) return;
    mCustomCastOrder.clear();
    for (const KVCastMember& member : members.GetMembers()) mCustomCastOrder.push_back(member.name);
}
