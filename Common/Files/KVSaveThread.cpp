#include "Common/Files/KVSaveThread.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// The queue and its thread. Made once and never destroyed: the thread may still wait on it
// while the process ends.
class SaveQueue {
public:
    static SaveQueue& Get() {
        static SaveQueue* const queue = new SaveQueue;
        return *queue;
    }

    void Post(KVSaveThread::Work work, KVSaveThread::Kind kind) {
        {
            std::unique_lock<std::mutex> lock(mMutex);
            if (!mStarted && !Start()) {
                lock.unlock();
                work();
                return;
            }
            mWaiting.push_back(std::move(work));
            ++mPosted;
            if (kind == KVSaveThread::Kind::kSave) mLastSave = mPosted;
        }
        mWake.notify_one();
    }

    void Drain() {
        std::unique_lock<std::mutex> lock(mMutex);
        if (!mStarted || std::this_thread::get_id() == mThreadId) return;
        const std::uint64_t until = mLastSave;
        mDone.wait(lock, [this, until] { return mFinished >= until; });
    }

private:
    // Called with the mutex held.
    bool Start() {
        try {
            std::thread thread([this] { Run(); });
            mThreadId = thread.get_id();
            thread.detach();
        } catch (const std::system_error&) {
            return false;
        }
        mStarted = true;
        // A quit right after a save waits for its rename.
        std::atexit([] { SaveQueue::Get().Drain(); });
        return true;
    }

    void Run() {
        std::unique_lock<std::mutex> lock(mMutex);
        for (;;) {
            mWake.wait(lock, [this] { return !mWaiting.empty(); });
            KVSaveThread::Work work = std::move(mWaiting.front());
            mWaiting.pop_front();
            lock.unlock();
            work();
            work = nullptr;
            lock.lock();
            ++mFinished;
            mDone.notify_all();
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mDone;
    std::deque<KVSaveThread::Work> mWaiting;
    // Pieces handed over and run so far, and the number of the last save's piece.
    std::uint64_t mPosted = 0;
    std::uint64_t mFinished = 0;
    std::uint64_t mLastSave = 0;
    bool mStarted = false;
    std::thread::id mThreadId;
};

}  // namespace

void KVSaveThread::Post(Work work, Kind kind) {
    SaveQueue::Get().Post(std::move(work), kind);
}

void KVSaveThread::Drain() {
    SaveQueue::Get().Drain();
}
