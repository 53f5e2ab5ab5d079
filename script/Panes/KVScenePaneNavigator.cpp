/*
 * Turns a scene index or a note ID into a selection in the scene pane. A note is resolved in
 * steps, from ID to anchor offset to scene index, and a step that fails ends the call before the
 * selection is touched.
 */
#include "script/Panes/KVScenePaneNavigator.h"

#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Panes/KVScenePane.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

void KVScenePaneNavigator::NavigateToScene(int sceneIndex) {
    auto* pane = dynamic_cast<KVScenePane*>(GetPane());
    if (!pane) return;
    pane->SelectScene(sceneIndex);
    pane->ScrollSceneToTop(sceneIndex);
}

void KVScenePaneNavigator::NavigateToScriptNote(int noteID, bool scroll) {
    auto* pane = dynamic_cast<KVScenePane*>(GetPane());
    KVSPText* text = pane ? pane->GetText() : nullptr;
    if (!text) return;
    KVScriptNoteMgr& notes = KVSPTextParts::Of(*text).GetScriptNoteMgr();
    if (!notes.GetNote(noteID)) return;
    // Rebuilt before the anchor is read, because the offset decides which scene is looked up.
    notes.RebuildAnchors();
    const int anchor = notes.GetNoteAnchor(noteID);
    if (anchor < 0) return;
    const int scene = pane->GetScript()->FindSceneIndex(anchor);
    if (scene < 0 || scene >= pane->GetScript()->GetSceneCount()) return;
    pane->SelectScene(scene);
    if (scroll) pane->ScrollSceneToTop(scene);
}
