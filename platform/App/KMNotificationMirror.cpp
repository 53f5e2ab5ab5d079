/*
 * Republishes the program's notifications as a Qt signal. Install creates the mirror and sets a
 * hook; the hook passes each notification to Repost, which emits the signal.
 */
#include "platform/App/KMNotificationMirror.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationMirror.h"

namespace {

// QPointer turns null when the object is deleted, so GetInstance can answer null late in the
// program's life.
QPointer<KMNotificationMirror>& InstanceSlot() {
    static QPointer<KMNotificationMirror> instance;
    return instance;
}

bool gMade = false;

}  // namespace

KMNotificationMirror::KMNotificationMirror(QObject* parent) : QObject(parent) {}

KMNotificationMirror* KMNotificationMirror::GetInstance() {
    // Made once: after the application object deleted its child, the slot stays empty.
    if (!gMade) {
        gMade = true;
        InstanceSlot() = new KMNotificationMirror(QCoreApplication::instance());
    }
    return InstanceSlot().data();
}

void KMNotificationMirror::Install() {
    GetInstance();
    KVNotificationMirror::SetHook([](const KVNotification& notification) {
        // Looked up on every call instead of captured, so a notification arriving after the
        // mirror's deletion is dropped.
        if (KMNotificationMirror* mirror = InstanceSlot().data()) mirror->Repost(notification);
    });
}

void KMNotificationMirror::Repost(const KVNotification& notification) {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&KMNotificationMirror::NotificationDispatched);
    // Skips the string conversion when nobody listens.
    if (!isSignalConnected(signal)) return;
    emit NotificationDispatched(QString::fromStdString(notification.GetName()),
                                reinterpret_cast<quintptr>(notification.GetSender()));
}
