/*
 * Runs fdatasync on a worker thread steered by two flags under mMutex: Request sets mRequested,
 * Finish sets mStopping, and Run waits for either. Both callers also use mThread outside the lock,
 * so they must not run at the same time. The first error is kept in mError, which Finish reads
 * after the join.
 */
#include "platform/Files/detail/KMBackgroundSync.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

KMBackgroundSync::~KMBackgroundSync() {
    Finish();
}

void KMBackgroundSync::Request() {
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mRequested = true;
    }
    if (mThread.joinable()) {
        mWake.notify_one();
        return;
    }
    try {
        mStopping = false;
        mThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        const std::lock_guard<std::mutex> lock(mMutex);
        mRequested = false;
    }
}

int KMBackgroundSync::Finish() {
    if (mThread.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mWake.notify_one();
        mThread.join();
    }
    return mError;
}

void KMBackgroundSync::Run() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mRequested || mStopping; });
        // A pending request goes before a stop, so Finish loses no sync asked for earlier.
        if (!mRequested) return;
        // Cleared before the sync, so that a request arriving during it brings another pass.
        mRequested = false;
        lock.unlock();
        int error = 0;
        if (::fdatasync(mDescriptor) != 0) error = errno;
        lock.lock();
        // Files that cannot be synchronised (pipes, some special files) have nothing to make
        // durable, as for the final sync.
        if (error != 0 && error != EINVAL && error != EROFS && mError == 0) mError = error;
    }
}
