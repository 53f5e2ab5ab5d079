#include "script/Commands/KVEditUndoFactory.h"

#include "Common/Undo/KVUndoObject.h"

std::unique_ptr<KVUndoObject> KVEditUndoFactory::CreateUndoObject(int, KVScript&) {
    return nullptr;
}
