/*
 * Turns a value's change report into a synchronous post on the process-wide centre, which drops it
 * while posting is suppressed.
 */
#include "Common/Notify/KVValueBaseDelegate.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVValueBase.h"

KVValueBaseDelegate::~KVValueBaseDelegate() = default;

void KVValueBaseDelegate::ValueChanged(KVValueBase& value) {
    KVNotificationCenter* center = KVNotificationCenter::TryGetInstance();
    if (center == nullptr) return;
    // Registrations match on this pointer, so observers pass GetSubjectSender() as well; the
    // address of a derived object may differ.
    center->PostNotification(kKVAttributeValueChangeNotification, value.GetSubjectSender());
}
