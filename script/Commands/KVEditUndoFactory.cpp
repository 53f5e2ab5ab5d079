#include "script/Commands/KVEditUndoFactory.h"

#include "Common/Undo/KVUndoObject.h"
#include "script/Undo/KVSceneDataUndo.h"

std::unique_ptr<KVUndoObject> KVEditUndoFactory::CreateUndoObject(int actionID, KVScript&) {
    return KVSceneDataUndo::Make(actionID);
}
