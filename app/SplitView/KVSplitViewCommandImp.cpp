/*
 * Gives the commands their path from split view through window and document to the script, and one
 * way to announce a change.
 */
#include "app/SplitView/KVSplitViewCommandImp.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "app/SplitView/KVSPWindow.h"
#include "app/SplitView/KVSplitView.h"
#include "script/Document/KVSPDocument.h"

KVScript* KVSplitViewCommandImp::GetActiveScript() const {
    const KVSPWindow* window = mSplitView.GetOwner();
    KVSPDocument* document = window ? window->GetSPDocument() : nullptr;
    return document ? document->GetScript() : nullptr;
}

void KVSplitViewCommandImp::PostSplitViewChanged() const {
    // The sender lets a KVSPWindow ignore changes of other split views.
    KVNotificationCenter::GetInstance().PostNotification(KVSplitView::kSplitViewChanged,
                                                         mSplitView.GetSubjectSender());
}
