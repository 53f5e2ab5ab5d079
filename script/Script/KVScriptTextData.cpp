#include "script/Script/KVScript.h"

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVNamedColor.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Text/KVSPTextData.h"

void KVScript::CopyMenuColorsToText() {
    std::vector<KVNamedColor>& named = KVSPTextData::Of(*mText).GetNamedColors();
    for (const KVColor& color : KVColor::GetMenuColors())
        named.emplace_back(color, KVColor::GetColorName(color));
}

// Asking adds nothing to the stored list (a cancelled dialog leaves the document as it was).
std::vector<KVCharacterHighlight> KVScript::GetCharacterHighlights() {
    return KVCharacterHighlightList::ForScript(*this).GetEntries();
}

void KVScript::SetCharacterHighlights(const std::vector<KVCharacterHighlight>& highlights) {
    if (mText) KVSPTextData::Of(*mText).GetCharacterHighlights() = highlights;
}
