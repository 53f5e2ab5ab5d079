// The screenplay text's undo records.
#include "script/Text/KVSPText.h"
#include "script/Undo/KVAltUndoObject.h"
#include "script/Undo/KVKorvelFolioUndo.h"
#include "script/Undo/KVOmitSceneUndoObject.h"

std::unique_ptr<KVUndoObject> KVSPText::CreateUndoObject(int action) {
    if (action == KVOmitSceneUndoObject::kUndoType) return std::make_unique<KVOmitSceneUndoObject>(this);
    if (KVAltUndoObject::IsAltType(action)) return std::make_unique<KVAltUndoObject>(action, this);
    return std::make_unique<KVKorvelFolioUndo>(action, this);
}
