/*
 * Passes the scene numbering scheme, the scene number manager, the note manager and the
 * sentence-break option through to the text's KVSPTextData, so this class keeps no second copy to
 * hold in step.
 */
#include "script/Text/KVSPText.h"

#include "Common/Core/KVException.h"
#include "script/Numbers/KVSceneNumberMgr.h"

void KVSPText::SetSceneNumberingScheme(int scheme) {
    mTextData->SetSceneNumberingScheme(scheme);
}

int KVSPText::GetSceneNumberingScheme() const {
    return mTextData->GetSceneNumberingScheme();
}

void KVSPText::SetSceneNumberMgr(std::unique_ptr<KVSceneNumberMgr> manager) {
    // Ownership moves on to the text data with the pointer.
    mTextData->SetSceneNumberMgr(std::move(manager));
}

void KVSPText::SetScriptNoteMgr(KVScriptNoteMgr* manager) {
    // The text's notes are always there: GetScriptNoteMgr answers a reference.
    if (!manager) throw KVAssert(__LINE__, __FILE__);
    mTextData->SetScriptNoteMgr(manager);
}

bool KVSPText::GetBreakDialogueAndActionAtSentences() const {
    return mTextData->GetBreakDialogueAndActionAtSentences();
}

void KVSPText::SetBreakDialogueAndActionAtSentences(bool on) {
    mTextData->SetBreakDialogueAndActionAtSentences(on);
}
