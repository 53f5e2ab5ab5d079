#pragma once
// KVAttributeValueChangeNotificationHandler: keeps one control in step with its attribute value.

#include "Common/Notify/KVAttributeValueChangeNotificationHandlerBase.h"
#include "Common/Notify/KVNotification.h"

class KVValueBase;

// Registers when made, for the value's change notifications and every "document will save", and
// informs the target (not owned; it owns the handler and outlives it): before a save the target
// is asked whether it holds an edit to write back (RespondToWillSave) and, when it does, writes
// it (ApplyValue); any change of the value makes the target show it again (UpdateDisplay). A
// target with other needs (a whole item box) specialises Notify.
template <class Target>
class KVAttributeValueChangeNotificationHandler : public KVAttributeValueChangeNotificationHandlerBase {
public:
    KVAttributeValueChangeNotificationHandler(Target& target, KVValueBase& value) : mTarget(target) {
        Register(value);
    }

    void Notify(const KVNotification& notification) override {
        if (notification.GetName() == kDocumentWillSave) {
            if (mTarget.RespondToWillSave()) mTarget.ApplyValue();
            return;
        }
        mTarget.UpdateDisplay();
    }

private:
    Target& mTarget;
};
