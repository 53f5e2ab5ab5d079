/*
 * Connects a handler to the centre for one value's changes and for saves of any document, and
 * disconnects it on destruction.
 */
#include "Common/Notify/KVAttributeValueChangeNotificationHandlerBase.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVValueBase.h"
#include "Common/Notify/KVValueBaseDelegate.h"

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
    // TryGetInstance, because a handler may be destroyed after the centre at exit; GetInstance
    // would then throw out of the destructor.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}
