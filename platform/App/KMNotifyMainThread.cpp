/*
 * Wakes a target on the Qt application's thread by posting a closure to that thread's event loop.
 * The closure holds a share of the link, not the notifier, so it can still run after the notifier
 * is gone.
 */
#include "platform/App/KMNotifyMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVObserver.h"

KMNotifyMainThread::KMNotifyMainThread(KVObserver* target)
    : KVNotifyMainThread(target), mLink(std::make_shared<Link>()) {
    KV_ASSERT(target != nullptr);
    mLink->target = target;
}

KMNotifyMainThread::~KMNotifyMainThread() {
    mLink->target = nullptr;
}

void KMNotifyMainThread::Notify() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) throw KVException("There is no application event loop to wake", 0);
    // Calls are not merged: three Notify calls queue three wake-ups.
    QMetaObject::invokeMethod(
        app,
        [link = mLink] {
            KVObserver* target = link->target.load();
            if (target) target->Notify(KVNotification(nullptr, nullptr));
        },
        Qt::QueuedConnection);
}
