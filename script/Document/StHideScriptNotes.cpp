#include "script/Document/StHideScriptNotes.h"

#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPTextData.h"

namespace {

KVScriptNoteMgr& NotesOf(KVSPDocument& document) {
    return *KVSPTextData::Of(*document.GetText()).GetScriptNoteMgr();
}

}  // namespace

StHideScriptNotes::StHideScriptNotes(KVSPDocument& document) : mDocument(document) {
    KVScriptNoteMgr& notes = NotesOf(mDocument);
    if (notes.IsHidden()) return;
    notes.SetHidden(true);
    mChanged = true;
}

StHideScriptNotes::~StHideScriptNotes() {
    if (mChanged) NotesOf(mDocument).SetHidden(false);
}
