#include "platform/KMMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>

#include "Common/KVException.h"

namespace {

QCoreApplication& Application() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) throw KVException("There is no application event loop to run the main queue", 0);
    return *app;
}

}  // namespace

void KMMainQueue::Submit(Block block) {
    QMetaObject::invokeMethod(&Application(), std::move(block), Qt::QueuedConnection);
}

void KMMainQueue::SubmitAndWait(Block block) {
    QCoreApplication& app = Application();
    // Qt would only warn and return; a wait on the main thread is a bug in the caller.
    KV_ASSERT(QThread::currentThread() != app.thread());
    // Exceptions must not cross Qt's event loop: carry one back to the waiting thread.
    std::exception_ptr failure;
    const bool delivered = QMetaObject::invokeMethod(
        &app,
        [&block, &failure] {
            try {
                block();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (!delivered) throw KVException("The main queue could not run the block", 0);
    if (failure) std::rethrow_exception(failure);
}

bool KMMainQueue::IsMainThread() const {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
