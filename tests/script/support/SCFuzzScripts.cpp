/*
 * Builds each target in a fixed order: default elements, a style sheet for each of them, then the
 * scene list, which is created from the finished script.
 */
#include "tests/script/support/SCFuzzScripts.h"

#include <vector>

#include "FolioText/Rich/KVRTText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"

namespace scfuzz {

SmallScript::SmallScript() : mScript(std::make_unique<KVScript>(&mDocument)) {
    std::vector<KVElement>& elements = mScript->GetElements().GetElements();
    KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
    for (KVElement& element : elements)
        mScript->GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                             KVFolioText::Redefinition::kKeep);
    mScript->SetSceneList(KVScriptScenes::CreateFor(*mScript));
}

// Defined here, where KVScript is complete, as unique_ptr needs to delete it. The script goes
// before mDocument, which it points to, because members are destroyed in reverse order.
SmallScript::~SmallScript() = default;

SmallText::SmallText(ScriptOrRichText kind) {
    if (kind == ScriptOrRichText::kScript)
        mScript = std::make_unique<SmallScript>();
    else
        mRichText = std::make_unique<KVRTText>();
}

SmallText::~SmallText() = default;

// The constructor sets exactly one of the two pointers, so the fallback is never null.
KVFolioText& SmallText::Get() {
    if (mScript) return *mScript->Get().GetText();
    return *mRichText;
}

KVScript* SmallText::GetScript() {
    return mScript ? &mScript->Get() : nullptr;
}

}  // namespace scfuzz
