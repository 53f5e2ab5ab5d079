/*
 * Turns progress notifications into calls on the virtual display operations that a subclass
 * supplies. The constructor and destructor walk the same name table, so each registration has its
 * matching removal. Notify picks the branch by name and then takes the values from the typed
 * message.
 */
#include "Common/UI/KVProgressInterface.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVProgressMessages.h"

namespace {

constexpr const char* kProgressNames[] = {KVProgressMessages::kStartProgress,
                                          KVProgressMessages::kIncrementProgress,
                                          KVProgressMessages::kStopProgress};

}  // namespace

KVProgressInterface::KVProgressInterface() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : kProgressNames) center.AddObserver(this, name);
}

KVProgressInterface::~KVProgressInterface() {
    // At process exit the centre may already be gone; it then holds no registrations to remove.
    KVNotificationCenter* center = KVNotificationCenter::TryGetInstance();
    if (!center) return;
    for (const char* name : kProgressNames) center->RemoveObserver(this, name);
}

void KVProgressInterface::Notify(const KVNotification& notification) {
    using namespace KVProgressMessages;
    const std::string name = notification.GetName();
    if (name == kStartProgress) {
        // The name alone is not enough: a missing message or one of another class makes the cast
        // null, and the display stays unchanged.
        if (auto* start = dynamic_cast<const KVStartProgressMessage*>(notification.GetMessage())) {
            // The range goes first because SetCaption also shows the display, which then appears
            // with its new range.
            SetRange(start->GetRange());
            SetCaption(start->GetCaption());
        }
    } else if (name == kIncrementProgress) {
        if (auto* increment = dynamic_cast<const KVIncrementProgressMessage*>(notification.GetMessage())) {
            Increment(increment->GetSteps());
            // An empty caption means the step count changes but the text stays.
            if (!increment->GetCaption().empty()) SetCaption(increment->GetCaption());
        }
    } else if (name == kStopProgress) {
        Stop();
    }
}

void KVProgressInterface::Stop() {
    SetValue(100);
}

void KVProgressInterface::Start(const std::string& caption, const KVGenericRange<int>& range) {
    SetRange(range);
    SetCaption(caption);
}
