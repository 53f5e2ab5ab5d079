#include "script/Undo/KVSPTextUndoMgrDelegate.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

KVSPTextUndoMgrDelegate::KVSPTextUndoMgrDelegate(KVUndoMgr& manager, KVSPText& text)
    : KVUndoMgrDelegate(manager), mText(text) {}

void KVSPTextUndoMgrDelegate::UndoAdded(KVUndoMgr&) {
    PostDocModified();
}

void KVSPTextUndoMgrDelegate::WillUndo(KVUndoMgr&) {
    PostDocModified();
}

void KVSPTextUndoMgrDelegate::WillRedo(KVUndoMgr&) {
    PostDocModified();
}

void KVSPTextUndoMgrDelegate::PostDocModified() const {
    KVNotificationCenter::GetInstance().PostNotification(
        KVScript::kDocModified, KVSPTextParts::Of(mText).GetPagedText().GetSubjectSender());
}
