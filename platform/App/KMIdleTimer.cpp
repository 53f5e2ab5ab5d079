#include "platform/App/KMIdleTimer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QtGlobal>

#include <exception>

#include "Common/App/KVApp.h"
#include "Common/Core/KVException.h"
#include "Common/Events/KVEvent.h"

KMIdleTimer::KMIdleTimer(QObject* parent) : QObject(parent) {
    mTimer.setInterval(kIntervalMs);
    QObject::connect(&mTimer, &QTimer::timeout, this, [] {
        try {
            Tick();
        } catch (const KVException& e) {
            // An exception must not unwind through the Qt event loop.
            qWarning("Idle pass failed: %s", e.GetMessage().c_str());
        } catch (const std::exception& e) {
            qWarning("Idle pass failed: %s", e.what());
        }
    });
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
