/*
 * Turns bare names into silent members with empty arcs, drops repeated names, then applies the
 * sort rule.
 */
#include "script/Paragraphs/KVNamedCast.h"

#include "Common/Strings/KVAttributedString.h"
#include "script/Characters/KVCastListUtils.h"

KVCastMemberList KVNamedCast::MakeList() const {
    KVCastMemberList::Members members;
    members.reserve(names.size());
    for (const std::string& name : names)
        members.push_back({name, KVAttributedString(std::string(), {}), false});
    // Static, so both branches below are lvalues of one type and the custom order is not copied.
    static const std::vector<std::string> kNoOrder;
    return KVCastListUtils::Sort(KVCastMemberList::FromMembers(std::move(members)), sortOption,
                                 customOrder ? *customOrder : kNoOrder);
}
