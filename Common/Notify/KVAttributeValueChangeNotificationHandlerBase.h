#pragma once
// KVAttributeValueChangeNotificationHandlerBase: base of the views that follow one value.

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"

class KVValueBase;

// An observer that hears the change notifications of one observable value and the "document will
// save" notification of any document (so that it can commit a pending edit before a save). The
// derived class decides what a notification does in Notify. Registrations are made with the
// process-wide centre; the destructor removes any that are left.
class KVAttributeValueChangeNotificationHandlerBase : public KVObserver {
public:
    // Name of the notification a document posts before it writes itself.
    static constexpr const char* kDocumentWillSave = KVNotificationNames::kDocumentWillSave;

    KVAttributeValueChangeNotificationHandlerBase() = default;
    KVAttributeValueChangeNotificationHandlerBase(const KVAttributeValueChangeNotificationHandlerBase&) =
        delete;
    KVAttributeValueChangeNotificationHandlerBase& operator=(
        const KVAttributeValueChangeNotificationHandlerBase&) = delete;
    ~KVAttributeValueChangeNotificationHandlerBase() override;

    // Registers for "KVAttributeValueChangeNotification" from this value and for
    // "document will save" from any sender.
    void Register(KVValueBase& value);
    // Removes every registration of this handler.
    void Unregister();
};
