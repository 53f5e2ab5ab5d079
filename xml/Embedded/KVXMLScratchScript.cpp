#include "xml/Embedded/KVXMLScratchScript.h"

#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KVXMLScratchScript::KVXMLScratchScript(KVSPText& owner)
    : mOwner(owner), mScript(std::make_unique<KVScript>()) {
    KVSPText& text = GetText();
    text.SetViewRect(owner.GetViewRect());
    if (!owner.GetScript()) return;
    KVElementList elements = owner.GetElements();
    text.SetElements(elements, KVScript::Restyle::kNo);
}

KVXMLScratchScript::~KVXMLScratchScript() = default;

void KVXMLScratchScript::ShareScriptNotes() {
    GetText().SetScriptNoteMgr(&mOwner.GetScriptNoteMgr());
}

KVSPText& KVXMLScratchScript::GetText() const {
    return *mScript->GetText();
}
