/*
 * Turns the undo manager's callbacks into "Doc Modified" notifications. Each callback picks the
 * record concerned and asks whether it changes the document; if so, PostDocModified posts with the
 * paged text's sender.
 */
#include "script/Undo/KVSPTextUndoMgrDelegate.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

KVSPTextUndoMgrDelegate::KVSPTextUndoMgrDelegate(KVUndoMgr& manager, KVSPText& text)
    : KVUndoMgrDelegate(manager), mText(text) {}

namespace {

// A step that only changes the window's arrangement (a panel switch) leaves the document as it was.
bool ChangesDocument(const KVUndoObject* object) {
    // A null record counts as a change, so the post is made rather than missed.
    return !object || object->ChangesDocument();
}

}  // namespace

void KVSPTextUndoMgrDelegate::UndoAdded(KVUndoMgr& manager) {
    if (ChangesDocument(manager.GetTopUndo())) PostDocModified();
}

// Here the record is the running one, not the top of the stack as in UndoAdded.
void KVSPTextUndoMgrDelegate::WillUndo(KVUndoMgr& manager) {
    if (ChangesDocument(manager.GetRunningUndo())) PostDocModified();
}

void KVSPTextUndoMgrDelegate::WillRedo(KVUndoMgr& manager) {
    if (ChangesDocument(manager.GetRunningUndo())) PostDocModified();
}

void KVSPTextUndoMgrDelegate::PostDocModified() const {
    KVNotificationCenter::GetInstance().PostNotification(
        KVScript::kDocModified, KVSPTextParts::Of(mText).GetPagedText().GetSubjectSender());
}
