#include "script/Document/StHideScriptNotes.h"

#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

StHideScriptNotes::StHideScriptNotes(KVSPDocument& document) : mDocument(document) {
    KVScriptNoteMgr& notes = mDocument.GetText()->GetScriptNoteMgr();
    if (notes.IsHidden()) return;
    notes.SetHidden(true);
    mChanged = true;
}

StHideScriptNotes::~StHideScriptNotes() {
    if (mChanged) mDocument.GetText()->GetScriptNoteMgr().SetHidden(false);
}
