#include "script/Document/StHideOmittedScenes.h"

#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPTextData.h"

namespace {

KVScriptNoteMgr& NotesOf(KVSPDocument& document) {
    return *KVSPTextData::Of(*document.GetText()).GetScriptNoteMgr();
}

}  // namespace

StHideOmittedScenes::StHideOmittedScenes(KVSPDocument& document) : mDocument(document) {
    KVScriptNoteMgr& notes = NotesOf(mDocument);
    if (notes.AreOmittedScenesHidden()) return;
    notes.SetOmittedScenesHidden(true);
    mChanged = true;
}

StHideOmittedScenes::~StHideOmittedScenes() {
    if (mChanged) NotesOf(mDocument).SetOmittedScenesHidden(false);
}
