#include "script/Undo/KVSPTextUndoMgrDelegate.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

KVSPTextUndoMgrDelegate::KVSPTextUndoMgrDelegate(KVUndoMgr& manager, KVSPText& text)
    : KVUndoMgrDelegate(manager), mText(text) {}

// A step of the view alone (a panel switch) leaves the document as it was.
void KVSPTextUndoMgrDelegate::UndoAdded(KVUndoMgr& manager) {
    if (const KVUndoObject* added = manager.GetTopUndo(); added && !added->ChangesDocument()) return;
    PostDocModified();
}

void KVSPTextUndoMgrDelegate::WillUndo(KVUndoMgr& manager) {
    if (const KVUndoObject* running = manager.GetRunningObject(); running && !running->ChangesDocument())
        return;
    PostDocModified();
}

void KVSPTextUndoMgrDelegate::WillRedo(KVUndoMgr& manager) {
    WillUndo(manager);
}

void KVSPTextUndoMgrDelegate::PostDocModified() const {
    KVNotificationCenter::GetInstance().PostNotification(
        KVScript::kDocModified, KVSPTextParts::Of(mText).GetPagedText().GetSubjectSender());
}
