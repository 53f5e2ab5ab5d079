/*
 * Works one switch of the notes through the member functions a derived guard passes in, so the
 * set-and-restore logic exists once.
 */
#include "script/Document/StHideNotesFlag.h"

#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPTextData.h"

namespace {

KVScriptNoteMgr& NotesOf(KVSPDocument& document) {
    return *KVSPTextData::Of(*document.GetText()).GetScriptNoteMgr();
}

}  // namespace

StHideNotesFlag::StHideNotesFlag(KVSPDocument& document, IsHiddenFn isHidden, SetHiddenFn setHidden)
    : mDocument(document), mSetHidden(setHidden) {
    KVScriptNoteMgr& notes = NotesOf(mDocument);
    // When the switch is already set, mChanged stays false; of two nested guards, only the outer
    // one clears it.
    if ((notes.*isHidden)()) return;
    (notes.*mSetHidden)(true);
    mChanged = true;
}

StHideNotesFlag::~StHideNotesFlag() {
    if (mChanged) (NotesOf(mDocument).*mSetHidden)(false);
}
