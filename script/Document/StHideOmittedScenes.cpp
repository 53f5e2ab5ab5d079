#include "script/Document/StHideOmittedScenes.h"

#include "script/Document/KVSPDocument.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

StHideOmittedScenes::StHideOmittedScenes(KVSPDocument& document) : mDocument(document) {
    KVScriptNoteMgr& notes = mDocument.GetText()->GetScriptNoteMgr();
    if (notes.AreOmittedScenesHidden()) return;
    notes.SetOmittedScenesHidden(true);
    mChanged = true;
}

StHideOmittedScenes::~StHideOmittedScenes() {
    if (mChanged) mDocument.GetText()->GetScriptNoteMgr().SetOmittedScenesHidden(false);
}
