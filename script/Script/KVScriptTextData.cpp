#include "script/Script/KVScript.h"

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVNamedColor.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Text/KVSPTextData.h"

void KVScript::CopyMenuColorsToText() {
    std::vector<KVNamedColor>& named = KVSPTextData::Of(*mText).GetNamedColors();
    for (const KVColor& color : KVColor::GetMenuColors())
        named.emplace_back(color, KVColor::GetColorName(color));
}

std::vector<KVCharacterHighlight> KVScript::GetCharacterHighlights() {
    std::vector<KVCharacterHighlight> highlights;
    if (!mText) return highlights;
    const KVCastMemberList cast =
        KVCastListUtils::Sort(KVCastListUtils(*this).GetScriptCastList(), kAlphabetical, {});
    KVSPTextData& data = KVSPTextData::Of(*mText);
    for (const KVCastMember& member : cast.GetMembers())
        if (member.speaking) highlights.push_back(data.FindCharacterHighlight(member.name));
    return highlights;
}

void KVScript::SetCharacterHighlights(const std::vector<KVCharacterHighlight>& highlights) {
    if (mText) KVSPTextData::Of(*mText).GetCharacterHighlights() = highlights;
}
