#include "Common/Files/KVPendingSave.h"

bool KVPendingSave::IsFinished() const {
    const std::lock_guard<std::mutex> lock(mMutex);
    return mIsFinished;
}

void KVPendingSave::Wait() const {
    std::unique_lock<std::mutex> lock(mMutex);
    mDone.wait(lock, [this] { return mIsFinished; });
    if (mFailure) std::rethrow_exception(mFailure);
}

void KVPendingSave::Complete(std::function<void()> rest) {
    std::exception_ptr failure;
    try {
        rest();
    } catch (...) {
        // Kept, not dropped: Wait throws it on the caller's thread, assertions included.
        failure = std::current_exception();
    }
    rest = nullptr;
    // Before the waits return: a caller that waited knows the callback is done with what it holds.
    if (mFinished) mFinished();
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mFailure = failure;
        mIsFinished = true;
    }
    mDone.notify_all();
}
