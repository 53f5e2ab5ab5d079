/*
 * Undoes omitting or restoring a scene as an edit of the text, then tells the script it changed.
 * The reverse record is of this same class, so redoing ends in the same call.
 */
#include "script/Undo/KVOmitSceneUndoObject.h"

#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "script/Undo/KVScriptActions.h"

KVOmitSceneUndoObject::KVOmitSceneUndoObject(KVSPText* text)
    : KVKorvelFolioUndo(KVScriptAction::kOmitScene, text) {}

std::unique_ptr<KVUndoObject> KVOmitSceneUndoObject::Undo() {
    std::unique_ptr<KVUndoObject> redo = KVKorvelFolioUndo::Undo();
    // The base has put the text back by now; without a text or script only this call is skipped.
    if (KVSPText* text = GetScreenplayText())
        if (KVScript* script = KVSPTextParts::Of(*text).GetScript()) script->ScriptChanged();
    return redo;
}

std::string KVOmitSceneUndoObject::GetName() const {
    return KVStringResourceMgr::GetLocalizedString(KVStringID(kNameIndex, kNameList));
}

std::unique_ptr<KVFolioUndo> KVOmitSceneUndoObject::CreateReverse() const {
    return std::make_unique<KVOmitSceneUndoObject>(GetScreenplayText());
}
