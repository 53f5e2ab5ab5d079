/*
 * Passes two notifications on to the application delegate and its active document's proxy. It
 * stays registered from construction until the first removal, whether that is an explicit call or
 * the destructor.
 */
#include "app/platform/Shell/KMNSAppObserver.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Shell/KMAppDelegate.h"
#include "app/platform/Shell/KMDocumentProxyObject.h"

KMNSAppObserver::KMNSAppObserver(KMAppDelegate& delegate) : mDelegate(delegate) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, KVDisplayMgr::kActiveDocumentChanged);
    center.AddObserver(this, kActivePanelChanged);
    mRegistered = true;
}

KMNSAppObserver::~KMNSAppObserver() {
    RemoveFromNotificationCenter();
}

void KMNSAppObserver::RemoveFromNotificationCenter() {
    if (!mRegistered) return;
    // Cleared first, so that a second removal does nothing. The centre itself may be gone by now,
    // and then there is nothing left to leave.
    mRegistered = false;
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KMNSAppObserver::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == KVDisplayMgr::kActiveDocumentChanged) {
        mDelegate.UpdateActiveDocument();
    } else if (name == kActivePanelChanged) {
        // With no active document a panel change is dropped. Otherwise the elements are read again
        // before the text panel's state is announced.
        if (KMDocumentProxyObject* proxy = mDelegate.GetActiveDocument()) {
            proxy->UpdateElements();
            proxy->UpdateTextPanelActive();
        }
    }
}
