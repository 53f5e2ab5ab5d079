#include "Common/Notify/KVSubject.h"

#include "Common/Notify/KVNotificationCenter.h"

KVSubject::~KVSubject() {
    // A subject destroyed during process exit, after the process-wide centre, announces nothing.
    KVNotificationCenter* center = KVNotificationCenter::TryGetInstance();
    if (!center) return;
    try {
        center->PostNotification(kKVSubjectWasDestroyed, GetSubjectSender());
    } catch (...) {
        // A destructor must not throw; an observer's failure stays with the observer.
    }
}
