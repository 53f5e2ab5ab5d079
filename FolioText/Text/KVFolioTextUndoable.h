#pragma once
// KVFolioTextUndoable: the undoable through which a text object records its edits.

#include <memory>

#include "Common/Undo/KVUndoable.h"

class KVFolioText;

// Opens the text's undo groups on the text's undo manager with KVFolioUndo objects named by the
// group's action id.
class KVFolioTextUndoable : public KVUndoable {
public:
    explicit KVFolioTextUndoable(KVFolioText& text) : mText(text) {}

    KVUndoMgr* GetUndoMgr() override;
    std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID) override;

private:
    KVFolioText& mText;
};
