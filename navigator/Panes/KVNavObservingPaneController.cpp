/*
 * Adds the model to the notification centre under each observed name and, guarded by mSubscribed,
 * takes it off again, skipping the removal when TryGetInstance gives no centre.
 */
#include "navigator/Panes/KVNavObservingPaneController.h"

#include "Common/Notify/KVNotificationCenter.h"

KVNavObservingPaneController::~KVNavObservingPaneController() {
    Unsubscribe();
}

void KVNavObservingPaneController::Subscribe() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : GetObservedNames()) center.AddObserver(this, name);
    mSubscribed = true;
}

void KVNavObservingPaneController::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}
