/*
 * Turns a value's change into a centre notification sent under the value's subject sender; without
 * a centre the change goes unannounced.
 */
#include "Common/KVValueBaseDelegate.h"

#include "Common/KVNotificationCenter.h"
#include "Common/KVValueBase.h"

KVValueBaseDelegate::~KVValueBaseDelegate() = default;

void KVValueBaseDelegate::ValueChanged(KVValueBase& value) {
    KVNotificationCenter* center = KVNotificationCenter::TryGetInstance();
    if (center == nullptr) return;
    center->PostNotification(kKVAttributeValueChangeNotification, value.GetSubjectSender());
}
