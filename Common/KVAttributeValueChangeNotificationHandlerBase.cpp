/*
 * Ties an observer's subscriptions to its lifetime: Register subscribes it to one value's changes
 * and to the document save notification, and Unregister, which the destructor also runs, removes
 * it from the centre.
 */
#include "Common/KVAttributeValueChangeNotificationHandlerBase.h"

#include "Common/KVNotificationCenter.h"
#include "Common/KVValueBase.h"
#include "Common/KVValueBaseDelegate.h"

KVAttributeValueChangeNotificationHandlerBase::~KVAttributeValueChangeNotificationHandlerBase() {
    // The centre keeps raw observer pointers: never leave one behind.
    Unregister();
}

void KVAttributeValueChangeNotificationHandlerBase::Register(KVValueBase& value) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, kKVAttributeValueChangeNotification, value.GetSubjectSender());
    center.AddObserver(this, kDocumentWillSave);
}

void KVAttributeValueChangeNotificationHandlerBase::Unregister() {
    // With no centre there is nothing to leave, so this does nothing.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}
