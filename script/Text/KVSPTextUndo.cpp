// The screenplay text's undo records and the delegate of its document's undo manager.
#include "script/Text/KVSPText.h"

#include "Common/Document/KVDocument.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVAltUndoObject.h"
#include "script/Undo/KVKorvelFolioUndo.h"
#include "script/Undo/KVOmitSceneUndoObject.h"
#include "script/Undo/KVSPTextUndoMgrDelegate.h"
#include "script/Undo/KVScriptActions.h"

std::unique_ptr<KVUndoObject> KVSPText::CreateUndoObject(int action) {
    if (action == KVScriptAction::kOmitScene) return std::make_unique<KVOmitSceneUndoObject>(this);
    if (KVAltUndoObject::IsAltType(action)) return std::make_unique<KVAltUndoObject>(action, this);
    return std::make_unique<KVKorvelFolioUndo>(action, this);
}

void KVSPText::InstallUndoMgrDelegate() {
    if (mUndoMgrDelegate || !mScript) return;
    KVDocument* document = mScript->GetOwner();
    if (!document) return;
    mUndoMgrDelegate = std::make_unique<KVSPTextUndoMgrDelegate>(*document, *this);
}
