// The screenplay text's undo records.
#include "script/Text/KVSPText.h"
#include "script/Undo/KVKorvelFolioUndo.h"

std::unique_ptr<KVUndoObject> KVSPText::CreateUndoObject(int action) {
    return std::make_unique<KVKorvelFolioUndo>(action, this);
}
