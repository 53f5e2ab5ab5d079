#include "platform/App/KMIdleTimer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtGlobal>

#include "Common/App/KVApp.h"
#include "Common/Events/KVEvent.h"
#include "platform/App/KMGuardedRun.h"

KMIdleTimer::KMIdleTimer(QObject* parent) : QObject(parent) {
    mTimer.setInterval(kIntervalMs);
    QObject::connect(&mTimer, &QTimer::timeout, this,
                     [] { KMGuardedRun("Idle pass failed", QtWarningMsg, [] { Tick(); }); });
    mTimer.start();
}

bool KMIdleTimer::Tick() {
    if (!KVEvent::IsIdle()) return false;
    KVApp* app = KVApp::GetApp();
    if (!app) return false;
    app->DoIdle();  // its answer is not needed: the timer keeps running
    return true;
}

KMIdleTimer* KMIdleTimer::Install() {
    static QPointer<KMIdleTimer> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return nullptr;
    // The Qt application owns the timer, so it goes with the event loop it runs on.
    if (!installed) installed = new KMIdleTimer(application);
    return installed;
}
