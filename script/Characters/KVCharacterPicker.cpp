/*
 * Takes a sorted snapshot of the cast names, tracks the choice as an index into it and copies the
 * name out on confirming.
 */
#include "script/Characters/KVCharacterPicker.h"

#include "script/Characters/KVCastListUtils.h"
#include "script/Script/KVScript.h"

KVCharacterPicker::KVCharacterPicker(KVScript* script) {
    if (script) mNames = NamesOf(*script);
    // With no names the index stays -1, and Choose cannot move it because no index is in range.
    if (!mNames.empty()) mChosen = 0;
}

std::vector<std::string> KVCharacterPicker::NamesOf(KVScript& script) {
    const KVCastMemberList cast =
        KVCastListUtils::Sort(KVCastListUtils(script).GetScriptCastList(), KVScript::kAlphabetical, {});
    std::vector<std::string> names;
    names.reserve(cast.GetCount());
    for (const KVCastMember& member : cast.GetMembers()) names.push_back(member.name);
    return names;
}

void KVCharacterPicker::Choose(int index) {
    if (index >= 0 && index < static_cast<int>(mNames.size())) mChosen = index;
}

void KVCharacterPicker::Confirm() {
    mAnswer = mChosen >= 0 ? mNames[static_cast<std::size_t>(mChosen)] : std::string();
}
