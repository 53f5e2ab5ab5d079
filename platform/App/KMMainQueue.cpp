#include "platform/App/KMMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>

#include <exception>

#include "Common/Core/KVException.h"
#include "platform/App/KMGuardedRun.h"

namespace {

QCoreApplication& Application() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) throw KVException("There is no application event loop to run the main queue", 0);
    return *app;
}

}  // namespace

// Nobody waits for an asynchronous block, so an exception it throws has no caller to reach; it
// must not unwind through Qt's event loop either. It is reported on the error output instead.
void KMMainQueue::Submit(Block block) {
    QMetaObject::invokeMethod(
        &Application(),
        [block = std::move(block)] {
            constexpr const char* kFailure = "A block on the main queue failed";
            try {
                KMGuardedRun(kFailure, QtCriticalMsg, block);
            } catch (...) {
                qCritical("%s", kFailure);
            }
        },
        Qt::QueuedConnection);
}

void KMMainQueue::SubmitAndWait(Block block) {
    QCoreApplication& app = Application();
    // Qt would only warn and return; a wait on the main thread is a bug in the caller.
    KV_ASSERT(QThread::currentThread() != app.thread());
    // Exceptions must not cross Qt's event loop: carry one back to the waiting thread.
    std::exception_ptr failure;
    bool ran = false;
    const bool delivered = QMetaObject::invokeMethod(
        &app,
        [&block, &failure, &ran] {
            ran = true;
            try {
                block();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    // Qt also releases the waiter when the application goes away with the call still queued.
    if (!delivered || !ran) throw KVException("The main queue ended before the block could run", 0);
    if (failure) std::rethrow_exception(failure);
}

bool KMMainQueue::IsMainThread() const {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
