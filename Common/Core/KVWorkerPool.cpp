/*
 * Runs queued jobs on threads that are started on demand and kept until destruction. Post puts a
 * job in mJobs and may start a worker, while RunWorker loops taking jobs from the front. The
 * queue, the thread list, the idle count and the stop flag are shared under mMutex, and mWake
 * signals a change to them.
 */
#include "Common/Core/KVWorkerPool.h"

#include <system_error>

KVWorkerPool::KVWorkerPool(unsigned threads) : mLimit(threads == 0 ? GetHardwareThreads() : threads) {}

KVWorkerPool::~KVWorkerPool() {
    {
        // Set under the mutex, so a worker cannot miss the change between testing its condition
        // and going to sleep.
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    // Joined without the mutex, which the workers need to drain the queue.
    for (std::thread& thread : mThreads) thread.join();
}

unsigned KVWorkerPool::GetThreadsStarted() const {
    const std::lock_guard lock(mMutex);
    return static_cast<unsigned>(mThreads.size());
}

unsigned KVWorkerPool::GetHardwareThreads() {
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

void KVWorkerPool::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mMutex);
        // Queued before the check below, which compares the queue's length with the idle workers.
        mJobs.push_back(std::move(job));
        StartWorkerIfNeeded();
    }
    mWake.notify_one();
}

void KVWorkerPool::StartWorkerIfNeeded() {
    // With one idle worker and two queued jobs, 2 > 1 starts another thread; with one job the idle
    // worker suffices.
    if (mThreads.size() >= mLimit || mJobs.size() <= mIdle) return;
    try {
        mThreads.emplace_back([this] { RunWorker(); });
    } catch (const std::system_error& error) {
        // The workers already running take the job; without any it could never run.
        if (!mThreads.empty()) return;
        // Takes back the job Post has just added, so a failed call leaves nothing queued.
        mJobs.pop_back();
        throw std::system_error(error.code(), "thread constructor failed");
    }
}

void KVWorkerPool::RunWorker() {
    std::unique_lock lock(mMutex);
    for (;;) {
        ++mIdle;
        mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        --mIdle;
        if (mJobs.empty()) return;  // stopping, and nothing is left to run
        std::function<void()> job = std::move(mJobs.front());
        mJobs.pop_front();
        // Jobs run unlocked, so other workers and Post can go on meanwhile.
        lock.unlock();
        // A packaged task keeps its own exception for its future.
        job();
        lock.lock();
    }
}
