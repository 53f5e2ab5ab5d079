/*
 * Puts scenes on the general clipboard, removes them and pastes them back, working between the
 * script and its text. A copy leaves two forms on the board: styled and plain text for text
 * pastes, and a scene scrap, which is the form PasteScenesAfter reads. The commands that change
 * the script open an undo group on the text and then let the script do the edit. Without a text
 * each command returns before touching the clipboard or the script.
 */
#include "script/Commands/KVScriptCmdHandler.h"

#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "script/Scenes/KVScene.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVScriptActions.h"

// The base class is initialised before mScript, so the text comes from the parameter and not from
// the member. A null script gives the base a null text.
KVScriptCmdHandler::KVScriptCmdHandler(KVScript* script)
    : KVFolioCmdHandlerWithImages(script ? script->GetText() : nullptr), mScript(script) {}

KVSPText* KVScriptCmdHandler::GetText() const {
    return mScript ? mScript->GetText() : nullptr;
}

// Collected in a text of its own, each scene pasted at its end.
void KVScriptCmdHandler::CopyScenes(const std::vector<KVScene>& scenes) {
    KVSPText* text = GetText();
    if (!text) return;
    KVFolioText collected;
    for (const KVScene& scene : scenes) {
        const std::unique_ptr<KVFolioText> copy = text->CopyRangeToNewText(KVRangeSpec(scene.GetRange()));
        // The end is measured again for each scene because every paste moves it: if the first
        // scene leaves 10 units, the second is pasted at 10. This keeps the order of the vector.
        const int end = collected.GetTextSize();
        collected.PasteText(*copy, KVRangeSpec(end, end));
    }
    collected.GetClipboard().CopyToClipboard(KVRangeSpec(0, collected.GetTextSize()),
                                             KVClipboard::kGeneralBoard);
    // The scene scrap goes on last, since the text copy above replaces what the board held and
    // would take an earlier scrap with it.
    KVSceneCopyScrap(*mScript, scenes).PutOnClipboard(KVClipboard::kGeneralBoard);
}

void KVScriptCmdHandler::DeleteScenes(const std::vector<KVScene>& scenes) {
    KVSPText* text = GetText();
    if (!text) return;
    const KVUndoScope group(text->GetUndoable(), KVScriptAction::kDeleteScenes);
    mScript->DeleteScenes(scenes);
}

void KVScriptCmdHandler::CutScenes(const std::vector<KVScene>& scenes) {
    KVSPText* text = GetText();
    if (!text) return;
    const KVUndoScope group(text->GetUndoable(), KVScriptAction::kCutScenes);
    CopyScenes(scenes);
    // Calls the script directly, not this class's DeleteScenes, which would open a second group
    // under the delete action. The copy comes first because it reads the scene ranges from text
    // that is still there.
    mScript->DeleteScenes(scenes);
}

// The clipboard is read before the group opens anything: damaged data changes nothing, not even
// the undo list, and the user is told why nothing was pasted.
void KVScriptCmdHandler::PasteScenesAfter(int index) {
    KVSPText* text = GetText();
    if (!text) return;
    std::unique_ptr<KVSceneCopyScrap> scrap;
    try {
        scrap = KVSceneCopyScrap::ReadFromClipboard(KVClipboard::kGeneralBoard);
    } catch (const KVException& error) {
        KVDialogUtils::Alert(error.GetMessage(), std::string(), KVDialogUtils::kAlertKindWarning);
        return;
    }
    const KVUndoScope group(text->GetUndoable(), KVScriptAction::kPasteScenes);
    // The script takes the index to insert before, hence the added one: index 2 pastes before
    // scene 3, and -1 pastes at the front.
    mScript->PasteScenes(*scrap, index + 1);
    mScript->ScriptChanged();
}
