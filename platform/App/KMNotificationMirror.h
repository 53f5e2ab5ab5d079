#pragma once
// The process-wide Qt object on which every dispatched notification is mirrored.

#include <QObject>
#include <QString>

class KVNotification;

// Emits NotificationDispatched for every notification any centre dispatches, before its
// observers see it and even while posting is suppressed, so that Qt code can watch the traffic
// with ordinary signal connections. Lives on the main thread, as a child of the application
// object when one exists.
class KMNotificationMirror : public QObject {
    Q_OBJECT

public:
    // The mirror object, made on first use; null once the application object destroyed it.
    static KMNotificationMirror* GetInstance();
    // Makes the mirror object and installs it as the core's mirror hook.
    static void Install();

    // Emits the signal for the notification (only when something is connected to it).
    void Repost(const KVNotification& notification);

signals:
    // name: the notification's name (UTF-8 decoded); sender: the sender's address, 0 for none.
    void NotificationDispatched(const QString& name, quintptr sender);

private:
    explicit KMNotificationMirror(QObject* parent);
};
