#pragma once
// KVSPTextUndoMgrDelegate: announces every change of a document's undo history for its text.

#include "Common/Undo/KVUndoMgrDelegate.h"

class KVSPText;

// Pushed on the undo manager of the document that holds the screenplay text: each recorded,
// undone or redone edit posts "Doc Modified" with the text as sender, but for a step that does not
// change the document (KVUndoObject::ChangesDocument); groups opening and closing post nothing. The
// collaboration delegate derives from it. Main thread only.
class KVSPTextUndoMgrDelegate : public KVUndoMgrDelegate {
public:
    // Pushes itself on the manager's stack; the text (not owned) must outlive it.
    KVSPTextUndoMgrDelegate(KVUndoMgr& manager, KVSPText& text);

    void UndoAdded(KVUndoMgr& manager) override;
    void WillUndo(KVUndoMgr& manager) override;
    void WillRedo(KVUndoMgr& manager) override;

protected:
    KVSPText& GetText() const { return mText; }

private:
    void PostDocModified() const;

    KVSPText& mText;
};
