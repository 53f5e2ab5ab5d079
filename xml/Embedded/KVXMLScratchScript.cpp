#include "xml/Embedded/KVXMLScratchScript.h"

#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KVXMLScratchScript::KVXMLScratchScript(KVSPTextParts& owner)
    : mOwner(owner), mScript(std::make_unique<KVScript>()) {
    KVSPTextParts& text = GetText();
    text.GetPagedText().SetViewRect(owner.GetPagedText().GetViewRect());
    if (!owner.GetScript()) return;
    KVElementList elements = owner.GetElements();
    text.GetWholeText().SetElements(elements, KVScript::Restyle::kNo);
}

KVXMLScratchScript::~KVXMLScratchScript() = default;

void KVXMLScratchScript::ShareScriptNotes() {
    GetText().GetWholeText().SetScriptNoteMgr(&mOwner.GetScriptNoteMgr());
}

KVSPTextParts& KVXMLScratchScript::GetText() const {
    return *mScript->GetText();
}
