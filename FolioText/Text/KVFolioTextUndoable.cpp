/*
 * Supplies the text's own undo manager and builds each undo object around that same text object.
 */
#include "FolioText/Text/KVFolioTextUndoable.h"

#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Text/KVFolioText.h"

KVUndoMgr* KVFolioTextUndoable::GetUndoMgr() {
    return mText.GetUndoMgr();
}

std::unique_ptr<KVUndoObject> KVFolioTextUndoable::CreateUndoObject(int actionID) {
    return std::make_unique<KVFolioUndo>(actionID, &mText);
}
