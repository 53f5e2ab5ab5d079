#include "script/Paragraphs/KVCastMemberList.h"

#include <algorithm>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVString.h"

std::string KVCastMemberList::ToUpperName(const std::string& name) {
    KVString upper(name);
    upper.ToUpper();
    return upper.StdString();
}

bool KVCastMemberList::Add(const std::string& name, const KVAttributedString& arc, bool speaking) {
    if (Contains(name)) return false;
    mMembers.push_back({ToUpperName(name), arc, speaking});
    return true;
}

bool KVCastMemberList::Contains(const std::string& name) const {
    const KVString key(name);
    return std::any_of(mMembers.begin(), mMembers.end(), [&key](const KVCastMember& member) {
        return key.EqualsNoCase(KVString(member.name));
    });
}

void KVCastMemberList::SetArc(const std::string& name, const KVAttributedString& arc) {
    const std::string key = ToUpperName(name);
    for (KVCastMember& member : mMembers) {
        if (member.name == key) member.arc = arc;
    }
}

bool KVCastMemberList::RemoveNonSpeaking(const std::string& name) {
    const KVString key(name);
    const auto found = std::find_if(mMembers.begin(), mMembers.end(), [&key](const KVCastMember& member) {
        return !member.speaking && key.EqualsNoCase(KVString(member.name));
    });
    if (found == mMembers.end()) return false;
    mMembers.erase(found);
    return true;
}

void KVCastMemberList::Rename(std::size_t index, const std::string& newName, const KVAttributedString& arc,
                              bool speaking) {
    KV_ASSERT(index < mMembers.size());
    mMembers[index] = {ToUpperName(newName), arc, speaking};
}

void KVCastMemberList::Move(int from, int to) {
    const int count = static_cast<int>(mMembers.size());
    if (from < 0 || to < 0 || from >= count) return;
    KVCastMember member = std::move(mMembers[static_cast<std::size_t>(from)]);
    mMembers.erase(mMembers.begin() + from);
    // The member that stood at `to` moved up by one when the moved member stood before it.
    int before = to > from ? to - 1 : to;
    before = std::min(before, count - 1);
    mMembers.insert(mMembers.begin() + before, std::move(member));
}

int KVCastMemberList::Find(const std::string& name) const {
    const auto found = std::find_if(mMembers.begin(), mMembers.end(),
                                    [&name](const KVCastMember& member) { return member.name == name; });
    return found == mMembers.end() ? -1 : static_cast<int>(found - mMembers.begin());
}
